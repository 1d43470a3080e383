#pragma once
#include "engine/core/Math.h"
#include "engine/tween/FadeTarget.h"

namespace engine {

// A component whose colour colour tweens can drive; fading it changes only its alpha.
class ColorTarget : public FadeTarget {
public:
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color color) = 0;

    float fadeAlpha() const override { return tweenColor().a; }
    void setFadeAlpha(float alpha) override {
        Color c = tweenColor();
        c.a = alpha;
        setTweenColor(c);
    }
};

}  // namespace engine
