#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(engine::InputField, "InputField")

namespace engine {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !continuation(c);
    return n;
}

// Typed text as a label may show it: no control characters (a pasted line break), and no angle
// brackets, which labels read as markup.
std::string printable(const std::string& typed) {
    std::string out;
    for (unsigned char c : typed)
        if (c >= 0x20 && c != 0x7F && c != '<' && c != '>') out += char(c);
    return out;
}

}  // namespace

void InputField::setText(std::string text) {
    text = printable(text);
    // Cut at a whole character, never inside one.
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!continuation(static_cast<unsigned char>(text[i])) && count++ == maxLength) {
            text.resize(i);
            break;
        }
    text_ = std::move(text);
    show();
}

void InputField::start() {
    if (!textComponent)
        if (auto child = gameObject().find("Text")) textComponent = child->getComponent<Text>();
    if (textComponent) textComponent->richText = false;
    show();
}

void InputField::startEditing() {
    if (editing_ || !isInteractable()) return;
    editing_ = true;
    blink_ = 0;
    if (auto* input = InputSystem::current()) input->startTextInput();
    show();
}

void InputField::stopEditing() {
    if (!editing_) return;
    editing_ = false;
    if (auto* input = InputSystem::current()) input->stopTextInput();
    show();
}

void InputField::onPointerClick(PointerEvent&) {
    if (auto* nav = FocusNavigator::current()) nav->setFocus(this);
    startEditing();
}

void InputField::onDisable() {
    stopEditing();
    Selectable::onDisable();
}

void InputField::update() {
    Selectable::update();
    auto* input = InputSystem::current();
    auto* nav = FocusNavigator::current();
    // The keyboard's focus arriving here starts the editing; leaving ends it.
    bool focused = nav && nav->ringShown() && nav->focused().get() == this;
    if (focused && !editing_) startEditing();
    if (editing_ && nav && nav->ringShown() && !focused) stopEditing();
    if (!editing_ || !input) return;
    // Keys that type are this field's while it is edited, not the focus's presses.
    if (input->wentDown(int(KeyCode::Space))) input->takeDown(int(KeyCode::Space));
    if (input->takeDown(int(KeyCode::Backspace)) && !text_.empty()) {
        size_t end = text_.size() - 1;
        while (end > 0 && continuation(static_cast<unsigned char>(text_[end]))) --end;
        text_.resize(end);
    }
    std::string typed = printable(input->typedText());
    if (!typed.empty() && codePoints(text_) < maxLength) setText(text_ + typed);
    if (input->takeDown(int(KeyCode::Return)) || input->takeDown(int(KeyCode::KeypadEnter))) {
        stopEditing();
        onSubmit.invoke();
        return;
    }
    blink_ += Time::deltaTime();
    show();
}

void InputField::show() {
    if (!textComponent) return;
    std::string shown;
    if (editing_) {
        // The caret blinks once a second; its place is kept while it is off, so nothing moves.
        auto* input = InputSystem::current();
        shown = text_ + (input ? input->composition() : std::string()) + (int(blink_ * 2) % 2 == 0 ? "|" : " ");
    } else {
        shown = text_.empty() ? placeholder : text_;
    }
    if (shown != shown_) {
        shown_ = shown;
        textComponent->setText(shown);
    }
}

void InputField::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Selectable::loadProperties(p, context);
    maxLength = p.value("maxLength", maxLength);
    placeholder = p.value("placeholder", placeholder);
    if (p.contains("text")) setText(p["text"].get<std::string>());
}

}  // namespace engine
