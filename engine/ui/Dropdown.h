#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Sprite;
class Text;

// A choice among options: the caption shows the chosen one; a tap opens a list over
// everything (scrolling when long), a tap on an option chooses it, a tap outside closes it.
// Changes run the listeners and the layout's handler binding (`handler`, "onChangeDropdown").
class Dropdown : public Selectable {
public:
    struct Option {
        std::string text;
    };
    std::vector<Option> options;
    Ref<Text> captionText;
    UIEvent<int> onValueChanged;
    std::string handler;

    // The list's look, in design units and interface art paths.
    std::string listSprite = "Sprites/UI/panel";
    float itemHeight = 72;
    int itemFontSize = 24;
    float maxListHeight = 432;
    Color itemTextColor{0.133f, 0.188f, 0.290f, 1};
    Color highlightColor{0.180f, 0.612f, 0.604f, 0.18f};

    int value() const { return value_; }
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();
    // Writes the chosen option into the caption.
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return list_.valid(); }

    void onPointerClick(PointerEvent& e) override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void onDisable() override;

private:
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace engine
