/*
 * Reads chord symbols into a root on a C tonic, a length in beats and semitone intervals above the
 * root. parseProgression splits text at spaces and hands each word to parse, which looks the
 * quality up in a fixed table. The key enters only at query time: pitchClasses adds the tonic, and
 * the stored root stays as written. The interval getters return the first match in table order,
 * with a fallback.
 */
#include "Chord.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Sfxgen {

namespace {

const std::pair<std::string_view, std::vector<int>>& qualityFor(std::string_view q)
{
    // Intervals count semitones from the root, lowest first; 14 is the ninth, an octave above 2.
    static const std::vector<std::pair<std::string_view, std::vector<int>>> qualities = {
        { "", { 0, 4, 7 } },
        { "m", { 0, 3, 7 } },
        { "7", { 0, 4, 7, 10 } },
        { "maj7", { 0, 4, 7, 11 } },
        { "m7", { 0, 3, 7, 10 } },
        { "m7b5", { 0, 3, 6, 10 } },
        { "dim", { 0, 3, 6 } },
        { "dim7", { 0, 3, 6, 9 } },
        { "aug", { 0, 4, 8 } },
        { "sus2", { 0, 2, 7 } },
        { "sus4", { 0, 5, 7 } },
        { "7sus4", { 0, 5, 7, 10 } },
        { "add9", { 0, 4, 7, 14 } },
        { "madd9", { 0, 3, 7, 14 } },
        { "6", { 0, 4, 7, 9 } },
        { "m6", { 0, 3, 7, 9 } },
        { "69", { 0, 4, 9, 14 } },
        { "9", { 0, 4, 7, 10, 14 } },
        { "m9", { 0, 3, 7, 10, 14 } },
        { "maj9", { 0, 4, 7, 11, 14 } },
        { "m11", { 0, 3, 10, 14, 17 } },
        { "13", { 0, 4, 10, 14, 21 } },
        { "7b9", { 0, 4, 7, 10, 13 } },
        { "mmaj7", { 0, 3, 7, 11 } },
    };
    for (const auto& entry : qualities)
        if (entry.first == q)
            return entry;
    throw std::invalid_argument("unknown chord quality: " + std::string(q));
}

}

Chord Chord::parse(std::string_view symbol, double defaultBeats)
{
    Chord chord;
    chord.beats_ = defaultBeats;
    auto colon = symbol.find(':');
    if (colon != std::string_view::npos) {
        // "G7:2" gives 2 beats and leaves "G7" to be read as the chord.
        chord.beats_ = std::stod(std::string(symbol.substr(colon + 1)));
        symbol = symbol.substr(0, colon);
    }
    if (symbol.empty())
        throw std::invalid_argument("empty chord");
    static const int letters[] = { 9, 11, 0, 2, 4, 5, 7 }; // A..G
    char letter = symbol[0];
    if (letter < 'A' || letter > 'G')
        throw std::invalid_argument("bad chord root: " + std::string(symbol));
    int root = letters[letter - 'A'];
    size_t pos = 1;
    if (pos < symbol.size() && (symbol[pos] == '#' || symbol[pos] == 'b')) {
        root += symbol[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Adding 12 first keeps a flat C in range: 0 - 1 + 12 = 11.
    chord.root_ = (root + 12) % 12;
    chord.intervals_ = qualityFor(symbol.substr(pos)).second;
    return chord;
}

std::vector<Chord> Chord::parseProgression(std::string_view text, double defaultBeats)
{
    std::vector<Chord> chords;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i)
            chords.push_back(parse(text.substr(i, j - i), defaultBeats));
        i = j;
    }
    return chords;
}

std::vector<int> Chord::pitchClasses(int tonic) const
{
    std::vector<int> pcs;
    for (int iv : intervals_)
        pcs.push_back((root_ + tonic + iv) % 12);
    return pcs;
}

bool Chord::contains(int pitchClass, int tonic) const
{
    auto pcs = pitchClasses(tonic);
    // The double modulo lets a negative pitch class match: -1 becomes 11.
    return std::find(pcs.begin(), pcs.end(), ((pitchClass % 12) + 12) % 12) != pcs.end();
}

int Chord::fifth() const
{
    // Covers diminished, perfect and augmented fifths; a table entry without one, such as "13",
    // falls back to 7.
    for (int iv : intervals_)
        if (iv == 6 || iv == 7 || iv == 8)
            return iv;
    return 7;
}

int Chord::third() const
{
    for (int iv : intervals_)
        if (iv == 3 || iv == 4)
            return iv;
    // Suspended chords have no third, so their second or fourth takes its place: "sus4" gives 5.
    for (int iv : intervals_)
        if (iv == 2 || iv == 5)
            return iv;
    return 4;
}

int Chord::seventh() const
{
    // 9 counts as well, so "dim7" and "m6" both return 9.
    for (int iv : intervals_)
        if (iv == 10 || iv == 11 || iv == 9)
            return iv;
    return 10;
}

}
