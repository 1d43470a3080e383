#pragma once

namespace Quillory {

// Coins, 64-bit floats holding whole numbers. Changes stay in memory; callers save.
class PlayerCoinDataLogic {
public:
    static double getAmount();
    // Rewrites the shadow text.
    static void attach(double x);
    // Never below 0.
    static void detach(double x);
};

}  // namespace Quillory
