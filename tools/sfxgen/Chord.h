#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Sfxgen {

// A chord of a progression, written with the tonic on C ("Dm7", "G7:2" for two beats) and
// moved to the piece's key when the notes are chosen.
class Chord {
public:
    // Throws std::invalid_argument for a symbol it cannot read.
    static Chord parse(std::string_view symbol, double defaultBeats);
    // A space-separated progression.
    static std::vector<Chord> parseProgression(std::string_view text, double defaultBeats);

    int root() const { return root_; }
    double beats() const { return beats_; }
    const std::vector<int>& intervals() const { return intervals_; }
    // Pitch classes 0..11 after moving the tonic from C to `tonic`.
    std::vector<int> pitchClasses(int tonic) const;
    bool contains(int pitchClass, int tonic) const;
    int fifth() const; // interval of the fifth (or what stands in for it)
    int third() const;
    int seventh() const; // 10 when the chord has no seventh

private:
    int root_ = 0;
    double beats_ = 4.0;
    std::vector<int> intervals_;
};

}
