#pragma once

#include <cstdint>
#include <vector>

namespace Sfxgen {

enum class Voice {
    AcousticGuitar,
    NylonGuitar,
    Ukulele,
    Harp,
    Pizzicato,
    Piano,
    EPiano,
    Vibraphone,
    Marimba,
    SteelPan,
    Celesta,
    MusicBox,
    Bell,
    Pad,
    GlassPad,
    Strings,
    Brass,
    Horn,
    Flute,
    Accordion,
    Clav,
    Organ,
    SquareLead,
    PulseArp,
    TriangleBass,
    SynthLead,
    SynthBass,
    UprightBass,
    ElectricBass,
    SubBass,
    Fiddle,
    Sax,
    Timpani,
    Contrabass,
};

struct Note {
    double freq = 440.0;
    double seconds = 0.5; // how long the key is held
    float velocity = 0.8f;
    uint64_t seed = 1;
};

// Renders one note of a pitched instrument as mono samples, release tail included.
class NoteSynth {
public:
    static std::vector<float> render(Voice voice, const Note& note);
};

}
