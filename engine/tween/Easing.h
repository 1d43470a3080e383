#pragma once
#include "engine/tween/Ease.h"

namespace engine {

// Evaluates an ease: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; Back and Elastic
// overshoot in between).
class Easing {
public:
    static float evaluate(Ease ease, float t);
    // The ease of tweens that name none: a gentle ease-out.
    static constexpr Ease defaultEase = Ease::OutQuad;
};

}  // namespace engine
