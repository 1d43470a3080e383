#pragma once

#include "MusicStyle.h"

#include <vector>

namespace Sfxgen {

struct ScoreNote {
    double beat = 0; // start, in beats from the loop start (before swing)
    double beats = 1; // held length
    int midi = 60;
    float velocity = 0.8f;
    int part = 0; // index into Score::parts
    double strumOffset = 0; // seconds, for strummed chords
};

struct ScoreHit {
    double beat = 0;
    float velocity = 0.8f;
    int line = 0; // index into Score::drumLines
};

// A composed loop, ready to be rendered.
struct Score {
    double bpm = 100;
    int beatsPerBar = 4;
    double swing = 0;
    double swing16 = 0;
    double totalBeats = 0;
    std::vector<PartSound> parts;
    std::vector<DrumLine> drumLines;
    std::vector<ScoreNote> notes;
    std::vector<ScoreHit> hits;
    double humanize = 0.008;
    double reverbRoom = 0.6, reverbDamp = 0.5, reverbWet = 0.35;
    double delayBeats = 0.75, delayFeedback = 0.3, delayWet = 0.25;
    bool lofi = false;
    bool rain = false;

    double secondsPerBeat() const { return 60.0 / bpm; }
    double loopSeconds() const { return totalBeats * secondsPerBeat(); }
};

}
