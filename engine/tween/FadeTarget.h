#pragma once

namespace engine {

// A component whose alpha fade tweens can drive: sprite renderers, and the UI toolkit's
// images, texts and canvas groups.
class FadeTarget {
public:
    virtual ~FadeTarget() = default;
    virtual float fadeAlpha() const = 0;
    virtual void setFadeAlpha(float alpha) = 0;
};

}  // namespace engine
