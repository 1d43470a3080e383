/*
 * Runs the tutorial step in which the player must clear the board. update() polls isClear() and
 * returns null while the step goes on; once the board is clear it changes the message, starts the
 * fades and the jingle, and moves from ACTION to WHITEOUT. A short wait later it returns the
 * WarpState that follows.
 */
#include "tutorial/ActionableState.h"

#include "audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "master/StringManager.h"
#include "tutorial/TutorialSceneManager.h"
#include "tutorial/WarpState.h"

namespace Quillory {

void ActionableState::enter(TutorialSceneManager& manager) {
    if (auto label = manager.getMessageLabel()) label->setText(StringManager::get("TUTORIAL_MESSAGE_04"));
    faze = ACTION;
}

std::unique_ptr<IState> ActionableState::update(TutorialSceneManager& manager) {
    t += engine::Time::deltaTime();
    if (faze == ACTION) {
        auto footer = manager.getFooterLabel();
        // The footer stays blank for the first two seconds, then offers its text.
        if (footer) footer->setText(t > 2.f ? StringManager::get("TUTORIAL_FIX_TO_NEXT") : "");
        if (!manager.isClear()) return nullptr;
        if (auto label = manager.getMessageLabel()) {
            label->setText(StringManager::get("TUTORIAL_MESSAGE_05"));
            engine::Tween::fade(engine::Ref<engine::Component>(label), 0.f, 1.f);
        }
        if (footer) footer->setText("");
        if (auto white = manager.getWhiteRenderer()) engine::Tween::fade(engine::Ref<engine::Component>(white), 1.f, 1.f);
        // The timer is shared by both phases, so it restarts here to count the half second from
        // the clear.
        t = 0;
        AudioService::Instance()->PlaySe("jinglecinema", 1, 1);
        faze = WHITEOUT;
        return nullptr;
    }
    if (t > 0.5f) return std::make_unique<WarpState>();
    return nullptr;
}

}  // namespace Quillory
