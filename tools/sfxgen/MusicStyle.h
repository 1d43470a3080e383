#pragma once

#include "DrumKit.h"
#include "NoteSynth.h"

#include <string>
#include <vector>

namespace Sfxgen {

enum class CompPattern {
    None,
    Sustain,
    Block,
    Strum,
    Arpeggio,
    FingerPick,
    Bossa,
    Offbeat,
    Skank,
    JazzComp,
    Lofi,
    Waltz,
    Stride,
    Marcato,
    Funk,
    SynthArp,
    ChipArp,
    Montuno,
    CompoundArp,
};

enum class BassPattern {
    None,
    Sustain,
    RootFifth,
    Walking,
    WalkingTwo,
    Bossa,
    Reggae,
    Funk,
    Octaves,
    Tango,
    Lofi,
    Stride,
    Calypso,
    Waltz,
    Tumbao,
    CityPop,
    Compound,
};

// How one part sits in the mix.
struct PartSound {
    Voice voice = Voice::Piano;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverb = 0.2f;
    float delay = 0.0f;
    int octave = 0; // shifts the part's register by octaves
    // A second string a few cents sharp on every note, as on an old upright (0: one string).
    float detuneCents = 0.0f;
};

// One drum voice's bar pattern: one character per grid step ('.' rest, 'o' ghost, 'x' hit,
// 'X' accent); a pattern two bars long alternates.
struct DrumLine {
    Drum drum = Drum::Kick;
    std::string pattern;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverb = 0.1f;
};

// Everything that makes a piece sound like its mood; pieces of one style differ by seed.
struct MusicStyle {
    std::string name;
    double bpmLow = 90, bpmHigh = 100;
    int beatsPerBar = 4;
    int stepsPerBeat = 4; // drum and melody grid: 4 sixteenths, 3 triplets
    double swing = 0.0; // beats the off-beat eighth is played late (1/6: triplet swing)
    double swing16 = 0.0; // beats the off-beat sixteenth is played late
    std::vector<int> scale { 0, 2, 4, 5, 7, 9, 11 };
    std::vector<int> tonics { 0, 2, 5, 7, 9 }; // pitch classes the key may sit on
    std::vector<std::string> progressionsA;
    std::vector<std::string> progressionsB;

    std::vector<PartSound> leads; // the A theme is played by one of these...
    std::vector<PartSound> leadsB; // ...and the B theme by one of these
    double melodyDensity = 0.5;
    int melodyStep = 2; // grid steps per melody slot (2 = eighths on a sixteenth grid)
    int melodyLow = -3, melodyHigh = 14; // range around the tonic near middle C
    bool pentatonic = false;
    double legato = 0.9;
    // One-beat rhythm figures ('x' a note, '.' a rest, one character per melody slot) the
    // theme's rhythm is built from, beat by beat; empty: slots filled at random by density.
    std::vector<std::string> melodyFigures;

    PartSound comp;
    CompPattern compPattern = CompPattern::Sustain;
    PartSound comp2;
    CompPattern comp2Pattern = CompPattern::None;
    PartSound bass;
    BassPattern bassPattern = BassPattern::RootFifth;

    std::vector<DrumLine> drums;
    std::vector<DrumLine> drumsB; // extra lines that join in the B sections
    std::vector<DrumLine> fill; // replaces the drums in the last bar of a section
    bool crashOnSection = false;

    double reverbRoom = 0.6, reverbDamp = 0.5, reverbWet = 0.35;
    double delayBeats = 0.75, delayFeedback = 0.3, delayWet = 0.25;

    bool lofi = false; // dark tone, tape wobble, vinyl crackle
    bool rain = false;
    double humanize = 0.008; // seconds of timing spread
    double targetSeconds = 66;
    // Order of the A and B sections, repeated to the piece's length; empty: A A B A B ...
    std::string form;
};

}
