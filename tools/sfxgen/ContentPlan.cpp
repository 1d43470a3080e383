/*
 * Builds the ordered list of sound files to make, giving each a name to synthesise from, a path
 * and a kind. Music comes first: fixed pieces, then the caller's, then the sketches'; effects
 * follow in the same manner. The sketch table is walked twice, once for each kind, so its entries
 * may stand in any order.
 */
#include "ContentPlan.h"

#include <algorithm>

namespace Sfxgen {

namespace {

const char* const kSketchFolder = "Brakken/data/Sounds/";

struct SketchSound {
    const char* path; // below the sketch sounds folder, without extension
    ContentKind kind;
};

// Each path is a folder, a slash and a name, and only the name reaches the synthesis. SnareSe
// under Sames and under Fills is therefore two files made from one sound name.
const SketchSound kSketchSounds[] = {
    { "Sums/FunkBgm", ContentKind::Music },
    { "Sums/HiHatSe", ContentKind::Effect },
    { "Sums/OptionJingle01", ContentKind::Effect },
    { "Maketen/se_click", ContentKind::Effect },
    { "Maketen/se_correct", ContentKind::Effect },
    { "Sames/marunouchi", ContentKind::Music },
    { "Sames/HihatSe", ContentKind::Effect },
    { "Sames/SnareSe", ContentKind::Effect },
    { "Sames/KickSe", ContentKind::Effect },
    { "Sames/OptionJingle01", ContentKind::Effect },
    { "Sames/OptionJingle02", ContentKind::Effect },
    { "Colors/amaoto", ContentKind::Music },
    { "Colors/simplejingle", ContentKind::Effect },
    { "Fills/SnareSe", ContentKind::Effect },
    { "Fills/OptionJingle01", ContentKind::Effect },
    { "Fills/OptionJingle02", ContentKind::Effect },
    { "Arts/acoustic03", ContentKind::Music },
    { "Arts/acoustic02", ContentKind::Music },
    { "Arts/acoustic01", ContentKind::Music },
    { "Arts/tropical01", ContentKind::Music },
    { "Arts/ambient04", ContentKind::Music },
    { "Arts/ambient03", ContentKind::Music },
    { "Arts/ambient02", ContentKind::Music },
    { "Arts/ambient01", ContentKind::Music },
    { "Arts/hiphop01", ContentKind::Music },
    { "Arts/cinema01", ContentKind::Music },
    { "Arts/cinema02", ContentKind::Music },
    { "Arts/cinema03", ContentKind::Music },
    { "Arts/lofihiphop01", ContentKind::Music },
    { "Arts/tokyo01", ContentKind::Music },
    { "Arts/latin01", ContentKind::Music },
    { "Arts/latin02", ContentKind::Music },
};

const char* extensionFor(ContentKind kind) { return kind == ContentKind::Music ? ".ogg" : ".wav"; }

}

const std::vector<std::string>& ContentPlan::gameEffects()
{
    static const std::vector<std::string> names = { "yes", "no", "tambourine", "percussion_positive_1", "percussion_negative_1", "snap",
        "scratch_1", "jinglecinema", "complete_brass", "string_positive_1", "guitar_positive_1", "paper", "coin", "camera_1", "bell",
        "bad_jingle", "c2", "f2" };
    return names;
}

const std::vector<std::string>& ContentPlan::fixedMusic()
{
    static const std::vector<std::string> names = { "tutorialambient", "puzzle_jazz" };
    return names;
}

std::vector<ContentItem> ContentPlan::build(const std::vector<std::string>& musicFileNames)
{
    std::vector<ContentItem> items;
    // Drops a piece whose path is already listed. If the caller passes "puzzle_jazz", the fixed
    // entry added earlier stays and nothing new is added, so no two workers write that file.
    auto addMusic = [&](const std::string& name) {
        std::string path = "Audio/BGM/" + name + extensionFor(ContentKind::Music);
        bool seen = std::any_of(items.begin(), items.end(), [&](const ContentItem& i) { return i.relativePath == path; });
        if (!seen)
            items.push_back(ContentItem { name, path, ContentKind::Music });
    };
    for (const auto& name : fixedMusic())
        addMusic(name);
    for (const auto& name : musicFileNames)
        addMusic(name);
    for (const auto& s : kSketchSounds) {
        std::string path = s.path;
        // Cuts after the first slash: in "Sums/FunkBgm" it is at index 4, so the name starts at 5.
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
        std::string name = path.substr(path.find('/') + 1);
        if (s.kind == ContentKind::Music)
            items.push_back(ContentItem { name, kSketchFolder + path + extensionFor(s.kind), s.kind });
    }
    // Effects get no duplicate check, so the names in gameEffects must stay distinct.
    for (const auto& name : gameEffects())
        items.push_back(ContentItem { name, "Audio/SE/" + name + extensionFor(ContentKind::Effect), ContentKind::Effect });
    for (const auto& s : kSketchSounds) {
        std::string path = s.path;
        std::string name = path.substr(path.find('/') + 1);
        if (s.kind == ContentKind::Effect)
            items.push_back(ContentItem { name, kSketchFolder + path + extensionFor(s.kind), s.kind });
    }
    return items;
}

}
