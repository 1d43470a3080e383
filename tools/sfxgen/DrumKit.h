/*
 * Names the drums that can be synthesised and offers one call that returns a hit as samples.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace Sfxgen {

// A new drum needs its own case in renderHit, or render returns an empty buffer.
enum class Drum {
    Kick,
    LofiKick,
    Snare,
    LofiSnare,
    Rim,
    Clap,
    ClosedHat,
    OpenHat,
    Ride,
    Crash,
    Brush,
    Shaker,
    Tambourine,
    CongaHigh,
    CongaLow,
    BongoHigh,
    BongoLow,
    Clave,
    Woodblock,
    Cowbell,
    Taiko,
    TomLow,
    TomMid,
    TomHigh,
    Bodhran,
    Triangle,
    Snap,
    ChipHat,
    ChipSnare,
    ChipKick,
};

// Synthesised percussion: one hit at full strength, mono.
class DrumKit {
public:
    static std::vector<float> render(Drum drum, uint64_t seed);
};

}
