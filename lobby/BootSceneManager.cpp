/*
 * Runs the boot scene: it sets the text language, settles consent and picks the next scene. With
 * consent stored, start goes straight to toLobby; otherwise toLobby is handed to the dialog as its
 * callback and runs only on acceptance.
 */
#include "lobby/BootSceneManager.h"

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "foundation/PloverUtil.h"
#include "screenkit/DialogManager.h"
#include "screenkit/HandOffNotice.h"
#include "lobby/GDPRCheck.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "screenkit/SceneNames.h"
#include "services/AppDefine.h"
#include "engine/platform/Device.h"

ENGINE_REGISTER_COMPONENT(Quillory::BootSceneManager, "BootSceneManager")

namespace Quillory {

// Set in awake, ahead of start, because the dialog's texts are looked up there.
void BootSceneManager::awake() { StringManager::Instance()->setLang(LanguageLogic::ENGLISH); }

void BootSceneManager::start() {
    if (GDPRCheck::hasAgreement()) {
        toLobby();
        return;
    }
    showGDPRDialog([this] { toLobby(); });
}

void BootSceneManager::showGDPRDialog(std::function<void()> callback) {
    DialogManager::Param param;
    param.title = StringManager::get("GDPR_TITLE");
    param.body = StringManager::get("GDPR_BODY");
    param.buttons = {StringManager::get("GDPR_BUTTON_PR"), StringManager::get("GDPR_BUTTON_ACCEPT")};
    // The dialog must outlast a press, since the privacy button leaves the question unanswered.
    param.auto_hide = false;
    // Consent is answered, never dismissed; accepting is the main choice, where the focus starts.
    param.cancel_button = DialogManager::Param::NO_BUTTON;
    param.main_button = 1;
    // The index follows the order of param.buttons: 0 opens the policy and returns, 1 accepts.
    param.callback = [callback = std::move(callback)](int index) {
        if (index == 0) {
            if (!engine::Device::openURL(AppDefine::PRIVACY_URL()))
                HandOffNotice::cannotOpen(HandOffNotice::Tool::Browser, AppDefine::PRIVACY_URL());
            return;
        }
        GDPRCheck::setHasAgreement(true);
        if (callback) callback();
    };
    DialogManager::getInsntace()->add(std::move(param));
}

void BootSceneManager::toLobby() {
    // The save must be loaded before playerData is read; a missing record or an empty uid means a
    // new player.
    DatabaseManager::i()->loadAll();
    auto player = DatabaseManager::i()->playerData;
    const bool known = player && !player->uid.empty();
    Plover::PloverUtil::wait(0.2f, [known] { engine::SceneManager::loadScene(known ? SceneNames::LOBBY : SceneNames::TUTORIAL); });
}

}  // namespace Quillory
