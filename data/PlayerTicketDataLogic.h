#pragma once
#include <cstdint>

#include "data/PlayerTicketData.h"

namespace Quillory {

// Play tickets: one heals every HEAL_TIME seconds up to getMax(). Changes stay in memory.
class PlayerTicketDataLogic {
public:
    static constexpr int32_t HEAL_TIME = 180;

    // The most tickets the player can hold: 3.
    static int32_t getMax();
    static int32_t getAmount();
    // No cap; rewrites the shadow text.
    static void attach(int32_t n);
    // Not below 0; spending from a full stock starts the heal clock.
    static void detach(int32_t n);
    static void healMax();
    // Adds the tickets whose heal time has passed (at most 3 per call); true when any was added.
    static bool heal();
    // HEAL_TIME minus the seconds since `healedAt`, not below 0.
    static double getHealRestSeconds();
};

}  // namespace Quillory
