#pragma once

#include "AudioBuffer.h"

namespace Sfxgen {

// Brings finished sounds to a common loudness and keeps every peak under a ceiling.
class Mastering {
public:
    // Music: the whole-file RMS goes to `targetRmsDb`.
    static void normalizeMusic(AudioBuffer& buffer, double targetRmsDb, double ceilingDb);
    // Effects: the loudest 50 ms goes to `targetRmsDb`, so a click and a jingle sound alike. Its
    // level is taken halfway between the plain one and the one the ear weighs: flat alone makes
    // a bright shaker shrill, fully weighted leaves it the faintest sound of all.
    static void normalizeEffect(AudioBuffer& buffer, double targetRmsDb, double ceilingDb);
    static double effectLoudnessDb(const AudioBuffer& buffer);
    static double loudestWindowRms(const AudioBuffer& buffer, double windowSeconds);
    // A copy with the lows below 80 Hz cut and the presence above 1.5 kHz lifted by about 6 dB,
    // roughly as hearing weighs them.
    static AudioBuffer earWeighted(const AudioBuffer& buffer);
    // Look-ahead peak limiter: gain falls smoothly before a peak and recovers after it.
    static void limit(AudioBuffer& buffer, double ceilingDb);
    // `looped`: the buffer is a loop, and its start continues from its end.
    static void removeDc(AudioBuffer& buffer, bool looped = false);
    static void fadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);
};

}
