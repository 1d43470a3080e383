#pragma once
#include <cstdint>

namespace Quillory {

// Stamps on the bonus stamp card: neither cap nor floor. Changes stay in memory.
class PlayerBonusTicketDataLogic {
public:
    // The most bonus tickets the player can hold: 3.
    static int32_t getMax();
    static int32_t getAmount();
    static void attach(int32_t v);
    static void detach(int32_t v);
};

}  // namespace Quillory
