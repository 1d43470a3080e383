/*
 * Hands out mask bits in call order, 1, 2, 4 and so on, then 0.
 */
#include "engine/core/ComponentFamily.h"

#include "engine/core/Log.h"

namespace engine {

uint64_t ComponentFamily::take() {
    static int next = 0;
    if (next >= 64) {
        Log::error("All 64 component family bits are taken; the next family is found by its type");
        return 0;
    }
    return uint64_t(1) << next++;
}

}  // namespace engine
