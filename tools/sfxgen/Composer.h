#pragma once

#include "MusicStyle.h"
#include "Score.h"

#include <cstdint>

namespace Sfxgen {

// Writes a loop in a style: a key, a tempo, a form of eight-bar sections (A A B A ...),
// themes over the chords, accompaniment, bass and drums. The same seed writes the same loop.
class Composer {
public:
    static Score compose(const MusicStyle& style, uint64_t seed);
};

}
