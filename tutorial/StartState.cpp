/*
 * Runs the tutorial's opening as a small state machine driven by update once a frame. A tap or key
 * moves from the first message to the second, and another starts the automatic assembly. That
 * assembly's callback then lets the next update hand over to ActionableState. The timer restarts
 * with each message, so the delays count per message.
 */
#include "tutorial/StartState.h"

#include "audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "master/StringManager.h"
#include "puzzle/TapWrapper.h"
#include "tutorial/ActionableState.h"
#include "tutorial/TutorialSceneManager.h"

namespace Quillory {

namespace {

constexpr float HINT_DELAY = 2.f;
// Keeps the tap that closes one message from also skipping the next.
constexpr float TAP_GUARD = 0.5f;

// A missing label is skipped.
void setText(engine::Ref<engine::Text> label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void StartState::enter(TutorialSceneManager& manager) {
    faze = START;
    setText(manager.getMessageLabel(), StringManager::get("TUTORIAL_MESSAGE_01"));
    setText(manager.getFooterLabel(), StringManager::get("TUTORIAL_TAP_TO_NEXT"));
}

std::unique_ptr<IState> StartState::update(TutorialSceneManager& manager) {
    t += engine::Time::deltaTime();
    switch (faze) {
        case START:
        case START02: {
            // Taps count before the hint appears: one second in, a tap already goes on while the
            // footer is blank.
            setText(manager.getFooterLabel(), t > HINT_DELAY ? StringManager::get("TUTORIAL_TAP_TO_NEXT") : "");
            // Enter, Space and the controller's A go on as a tap does.
            bool next = TapWrapper::getMouseButtonDown();
            for (auto key : {engine::KeyCode::Return, engine::KeyCode::KeypadEnter, engine::KeyCode::Space, engine::KeyCode::PadA})
                if (t > TAP_GUARD && engine::Input::takeKeyDown(key)) next = true;
            // An early tap is dropped, not remembered for later.
            if (!(next && t > TAP_GUARD)) break;
            t = 0;
            if (faze == START) {
                AudioService::Instance()->PlaySe("f2", 1, 1);
                setText(manager.getMessageLabel(), StringManager::get("TUTORIAL_MESSAGE_02"));
                setText(manager.getFooterLabel(), "");
                faze = START02;
            } else {
                AudioService::Instance()->PlaySe("c2", 1, 1);
                setText(manager.getMessageLabel(), StringManager::get("TUTORIAL_MESSAGE_03"));
                setText(manager.getFooterLabel(), "");
                faze = AUTO;
                // The callback holds this state, which must live until it runs; update returns
                // null during AUTO to stay current. AUTO is set first so that it cannot overwrite
                // NEXT.
                manager.autoAssemble([this] {
                    t = 0;
                    faze = NEXT;
                });
            }
            break;
        }
        case AUTO: break;
        case NEXT: return std::make_unique<ActionableState>();
    }
    return nullptr;
}

}  // namespace Quillory
