/*
 * Shows a dialog in answer to the database's failed-save notification. Creating the instance
 * through getInstance() is enough to start listening; everything after that is driven by the
 * notification.
 */
#include "screenkit/SaveFailureNotice.h"

#include "data/DatabaseManager.h"
#include "engine/core/NotificationCenter.h"
#include "foundation/Singletons.h"
#include "screenkit/DialogManager.h"
#include "master/StringManager.h"

namespace Quillory {

engine::Ref<SaveFailureNotice> SaveFailureNotice::getInstance() {
    return Plover::namedInstance<SaveFailureNotice>(instance_, "SAVE_FAILURE_NOTICE", true);
}

void SaveFailureNotice::awake() {
    on(DatabaseManager::SAVE_FAILED_CHANNEL, [this](const engine::Message&) { show(); });
    // The handler above says what to do; this registration with the center makes the notification
    // reach it. Both must name the same channel.
    engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this),
                                                            DatabaseManager::SAVE_FAILED_CHANNEL);
}

void SaveFailureNotice::show() {
    DialogManager::Param param;
    param.title = StringManager::get("SAVE_FAILED_TITLE");
    param.body = StringManager::get("SAVE_FAILED");
    DialogManager::getInsntace()->add(std::move(param));
}

}  // namespace Quillory
