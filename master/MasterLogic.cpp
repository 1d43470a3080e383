/*
 * Answers lookups by scanning the lists that MasterManager holds. Lists are returned as copies, so
 * callers may sort or trim them, but the records inside are shared, and a change to one is seen
 * everywhere. Art texts also depend on the language StringManager reports at the time of the call.
 */
#include "master/MasterLogic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "master/CultureNormalizer.h"
#include "master/LanguageLogic.h"
#include "master/MasterManager.h"
#include "master/StringManager.h"

namespace Quillory {

namespace {

// The result is dereferenced unchecked, so every lookup needs getInstance() to give a manager.
MasterManager& manager() { return *MasterManager::getInstance(); }

// The member pointer names the id field to compare, which lets one search serve all record types.
// If an id occurs twice, the first record in list order wins.
template <class T, class Id>
std::shared_ptr<T> firstWith(const std::vector<std::shared_ptr<T>>& list, Id T::*field, Id id) {
    for (const auto& record : list)
        if ((*record).*field == id) return record;
    return nullptr;
}

bool japanese() { return StringManager::Instance()->getLang() == LanguageLogic::JAPANESE; }

// Adds a warning to the plain lookup, so a missing text leaves a trace in the log while
// getArtMaster itself stays silent.
std::shared_ptr<ArtMaster> knownArt(int32_t art_id) {
    auto art = MasterLogic::getArtMaster(art_id);
    if (!art) Log::warning("art_id " + CultureNormalizer::toString(int64_t(art_id)) + " is not in the art master");
    return art;
}

}  // namespace

std::vector<std::shared_ptr<WorldMaster>> MasterLogic::getWorldMasterList() { return manager().worldMasterList; }

std::shared_ptr<WorldMaster> MasterLogic::getWorldMaster(int32_t world_id) {
    return firstWith(manager().worldMasterList, &WorldMaster::world_id, world_id);
}

std::vector<std::shared_ptr<ArtMaster>> MasterLogic::getArtMasterList() { return manager().artMasterList; }

std::vector<std::shared_ptr<ArtMaster>> MasterLogic::getArtMasterList(int32_t world_id) {
    // Arts keep their table order; a world without arts gives an empty list.
    std::vector<std::shared_ptr<ArtMaster>> list;
    for (const auto& art : manager().artMasterList)
        if (art->world_id == world_id) list.push_back(art);
    return list;
}

std::shared_ptr<ArtMaster> MasterLogic::getArtMaster(int32_t art_id) {
    return firstWith(manager().artMasterList, &ArtMaster::art_id, art_id);
}

std::string MasterLogic::getArtName(int32_t art_id) {
    auto art = knownArt(art_id);
    if (!art) return {};
    return japanese() ? art->art_name : art->art_name_en;
}

std::string MasterLogic::getArtDescription(int32_t art_id) {
    auto art = knownArt(art_id);
    if (!art) return {};
    return japanese() ? art->description : art->description_en;
}

std::vector<std::shared_ptr<SoundMaster>> MasterLogic::getSoundMasterList() {
    // This is a copy, so sorting leaves the manager's own list in table order.
    auto list = manager().soundMasterList;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
    return list;
}

std::shared_ptr<SoundMaster> MasterLogic::getSoundMaster(int32_t sound_id) {
    return firstWith(manager().soundMasterList, &SoundMaster::sound_id, sound_id);
}

std::vector<std::shared_ptr<FrameMaster>> MasterLogic::getFrameMasterList() { return manager().frameMasterList; }

std::shared_ptr<FrameMaster> MasterLogic::getFrameMaster(int32_t frame_id) {
    return firstWith(manager().frameMasterList, &FrameMaster::frame_id, frame_id);
}

}  // namespace Quillory
