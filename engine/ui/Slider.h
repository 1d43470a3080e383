#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between two ends, shown by a fill and a handle; a press on the track jumps to it
// and a drag follows the pointer. Changes run the listeners and the layout's handler binding
// (`handler`, "onChangeSlider", with the slider as sender).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;
    std::string handler;

    // A slider shows its state by its fill: no tint and no shrink unless a layout asks.
    Slider() {
        transition = Transition::None;
        pressedScale = 1;
    }

    float value() const { return value_; }
    void setValue(float v);
    // Sets the value and the visuals without telling anyone (a screen showing saved settings).
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    bool takesDrag() const override { return true; }
    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;

private:
    float clampValue(float v) const;
    void updateVisuals();
    void followPointer(const PointerEvent& e);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0;
};

}  // namespace engine
