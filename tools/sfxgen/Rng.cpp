/*
 * Hashes a name byte by byte with 64-bit FNV-1a into a repeatable seed.
 */
#include "Rng.h"

namespace Sfxgen {

uint64_t Rng::hashName(std::string_view name)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}
