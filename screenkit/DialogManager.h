#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Quillory {

// Modal message dialogs, shown one at a time in the order they were asked for, each built
// from "Prefabs/CommonDialogCanvas". Lives on "DIALOG_MANAGER" and dies with its scene,
// dropping whatever still waits.
class DialogManager : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/CommonDialogCanvas";
    // The title of a dialog that names none.
    static std::string defaultTitle();

    // One dialog request. Held by shared pointer: the queue, the on-screen buttons and the
    // owner that may hide it later all see the same request. Every field has an initialiser,
    // so callers can name only the fields they fill: add({.body = ..., .callback = ...}).
    class Param {
    public:
        // "Info" in English; the string table gives the player's own language.
        std::string title = defaultTitle();
        std::string body{};
        // Display order; none or empty at add() becomes the single label "OK".
        std::vector<std::string> buttons{};
        // Receives the index of the pressed button.
        std::function<void(int)> callback{};
        bool active = false;
        engine::Ref<engine::GameObject> sceneObject{};
        // False: a press leaves the dialog up until its owner calls hide().
        bool auto_hide = true;
        // The button Escape and the controller's B press: the last one (so a dialog with one
        // button presses it), another index, or NO_BUTTON for a question that must be answered.
        int cancel_button = LAST_BUTTON;
        static constexpr int LAST_BUTTON = -1, NO_BUTTON = -2;
        // How the buttons show their role: the main choice filled, a choice that destroys
        // something red, every other one outlined (-1: none of that kind). The keyboard's focus
        // starts on the main choice, or on the cancelling one where there is none, so that a
        // destructive choice is never where a stray Enter lands.
        int main_button = 0;
        int destructive_button = -1;
    };

    static engine::Ref<DialogManager> getInsntace();

    std::vector<std::shared_ptr<Param>> paramList;

    // Queues the request; it shows from the next frame on, after every earlier one closed.
    std::shared_ptr<Param> add(std::shared_ptr<Param> param);
    std::shared_ptr<Param> add(Param param) { return add(std::make_shared<Param>(std::move(param))); }
    // Takes the request off the queue and off the screen.
    void hide(const std::shared_ptr<Param>& param);
    // Puts a request on screen at once, bypassing the queue.
    void show(const std::shared_ptr<Param>& param);

protected:
    void update() override;

private:
    // A dialog arrives with a short pop, as panels do everywhere in the game.
    static constexpr float POP_FROM = 0.92f;
    static constexpr float POP_TIME = 0.2f;
    static constexpr const char* MAIN_SPRITE = "Sprites/UI/button_primary";
    static constexpr const char* OTHER_SPRITE = "Sprites/UI/button_outline";
    static constexpr const char* DANGER_SPRITE = "Sprites/UI/button_danger";
    void popIn(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::GameObject>& window);
    void addButton(const std::shared_ptr<Param>& param, engine::Ref<engine::GameObject> buttonTemplate,
                   engine::Ref<engine::GameObject> content, int index);
    uint64_t quietFrame_ = UINT64_MAX;
    static inline engine::Ref<DialogManager> instance_;
};

}  // namespace Quillory
