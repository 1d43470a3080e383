#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

// A one-line text the player types into: a press (or the keyboard's focus) starts the editing,
// typed text and the input method's composition show in its label with a caret, Backspace
// takes back the last character, Enter ends the editing. The label is the child "Text" unless
// `textComponent` is set.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    // At most this many characters (code points).
    size_t maxLength = 40;
    // Shown while the text is empty and not edited.
    std::string placeholder;
    // Enter pressed while editing.
    UIEvent<> onSubmit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool isEditing() const { return editing_; }
    void startEditing();
    void stopEditing();

    void onPointerClick(PointerEvent& e) override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void show();
    std::string text_;
    bool editing_ = false;
    float blink_ = 0;
    std::string shown_;
};

}  // namespace engine
