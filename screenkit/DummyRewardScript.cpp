/*
 * Plays a rewarded video and runs the caller's callback after a short pause once the reward is
 * earned, or queues a message dialog when no video is ready.
 */
#include "screenkit/DummyRewardScript.h"

#include "data/StatsService.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/PloverUtil.h"
#include "screenkit/DialogManager.h"
#include "master/StringManager.h"
#include "services/ADService.h"

ENGINE_REGISTER_COMPONENT(Quillory::DummyRewardScript, "DummyRewardScript")

namespace Quillory {

using engine::Ref;

void DummyRewardScript::show(std::function<void()> callback) {
    auto ads = ADService::getInstance();
    if (ads->canShowReward()) {
        ads->showReward([callback = std::move(callback)](bool earned) {
            if (!earned) return;
            Plover::PloverUtil::wait(REWARD_DELAY, callback);
        });
        return;
    }
    DialogManager::Param param;
    param.body = StringManager::get("REWARD_NOT_LOADED");
    param.buttons = {StringManager::get("OK")};
    param.callback = [](int) {};
    DialogManager::getInsntace()->add(std::move(param));
    // Reached only when no video was ready; one that played without earning the reward does not
    // come here.
    StatsService::getInstance()->attachRewardErrorCount();
}

}  // namespace Quillory
