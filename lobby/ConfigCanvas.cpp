/*
 * Runs the settings screen, with the stored player settings as the single source for what it
 * shows. Messages from the buttons, sliders and dropdown arrive at three handlers, which tell the
 * controls apart by object names, so renaming an object in the template cuts it off. A volume
 * change is stored first and then render copies the stored values to the audio service and back to
 * the controls. Changing the language and resetting the data both end in a scene load, which
 * builds the screens anew.
 */
#include "lobby/ConfigCanvas.h"

#include "audio/AudioService.h"
#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"
#include "data/DebugLogic.h"
#include "data/KvsSaveWrapper.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/StatsService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PloverUtil.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/DialogManager.h"
#include "screenkit/HandOffNotice.h"
#include "screenkit/SceneNames.h"
#include "screenkit/ScreenLookup.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "master/StringManager.h"
#include "services/AppDefine.h"
#include "engine/platform/Device.h"

ENGINE_REGISTER_COMPONENT(Quillory::ConfigCanvas, "ConfigCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {

// Relative to the window, which is the root's first child here because the class names no WINDOW.
constexpr const char* MAIN = "Container/MainContainer";

}  // namespace

// The handlers take the object that sent the message, so one handler serves all controls of a
// kind.
void ConfigCanvas::awake() {
    auto sender = [](const engine::Message& m) { return m.sender.as<GameObject>(); };
    on("onClickButton", [this, sender](const engine::Message& m) { onClickButton(sender(m)); });
    on("onChangeSlider", [this, sender](const engine::Message& m) { onChangeSlider(sender(m)); });
    on("onChangeDropdown", [this, sender](const engine::Message& m) { onChangeDropdown(sender(m)); });
}

// getInstance() calls this right after building the screen, so it stays out of sight until show().
void ConfigCanvas::init() { hide(); }

void ConfigCanvas::show() {
    ScreenSingleton::show();
    render();
}

// Safe to repeat: it only copies stored values outwards. Call it after any change to a setting
// shown here.
void ConfigCanvas::render() {
    auto w = window();
    const float bgm = PlayerConfigDataLogic::getBgmVolume();
    const float se = PlayerConfigDataLogic::getSeVolume();
    auto audio = AudioService::Instance();
    audio->setBgmVolume(bgm);
    audio->setSeVolume(se);
    auto main = ScreenLookup::object(w, MAIN);
    // Gives an empty reference when the object or its Slider is absent, and the callers then skip
    // that control.
    auto slider = [&](const char* path) {
        auto o = ScreenLookup::object(main, path);
        return o ? o->getComponent<engine::Slider>() : Ref<engine::Slider>();
    };
    // Setting the value without notifying matters: a notification would reach onChangeSlider,
    // which calls render again.
    if (auto s = slider("BgmContainer/Slider")) s->setValueWithoutNotify(bgm);
    if (auto s = slider("SeContainer/Slider")) s->setValueWithoutNotify(se);
    auto stats = StatsService::getInstance()->getStatsData();
    ScreenLookup::setText(main, "StatsContainer/Labels/TimeLabel", DatetimeLogic::toStr(stats ? stats->play_time : 0));
    auto dropdown = ScreenLookup::object(main, "LanguageContainer/Dropdown");
    // The dropdown's option index is itself the stored language number, so the order of the
    // options must match the numbering of the languages.
    if (auto d = dropdown ? dropdown->getComponent<engine::Dropdown>() : Ref<engine::Dropdown>())
        d->setValueWithoutNotify(PlayerConfigDataLogic::getLanguage());

    // Button captions follow the language of the texts.
    auto caption = [&](const char* path, const char* key) {
        if (auto button = ScreenLookup::object(main, path))
            if (auto label = ScreenLookup::firstText(button)) label->setText(StringManager::get(key));
    };
    caption("PrivacyButton", "GDPR_BUTTON_PR");
    caption("FeedbackButton", "CONFIG_FEEDBACK");
    caption("ResetButton", "CONFIG_RESET");
}

// Fills and shows the debug text; a template without a DebugWrapper is left as it is.
void ConfigCanvas::renderDebug() {
    auto wrapper = ScreenLookup::object(window(), "DebugWrapper");
    if (!wrapper) return;
    wrapper->setActive(true);
    ScreenLookup::setText(wrapper, "Scroll View/Viewport/Content", DebugLogic::getMessage());
}

// The slider's parent decides which volume changes, as both sliders carry the same name.
void ConfigCanvas::onChangeSlider(Ref<GameObject> sliderObject) {
    if (!sliderObject || !sliderObject->parent()) return;
    auto slider = sliderObject->getComponent<engine::Slider>();
    if (!slider) return;
    const std::string& container = sliderObject->parent()->name();
    if (container == "BgmContainer") {
        PlayerConfigDataLogic::setBgmVolume(slider->value());
        render();
    } else if (container == "SeContainer") {
        PlayerConfigDataLogic::setSeVolume(slider->value());
        render();
        // Played after render has applied the new volume, so the player hears the level just
        // chosen.
        AudioService::Instance()->PlaySe("yes");
    }
}

void ConfigCanvas::onChangeDropdown(Ref<GameObject> dropdownObject) {
    if (!dropdownObject || !dropdownObject->parent() || dropdownObject->parent()->name() != "LanguageContainer") return;
    auto dropdown = dropdownObject->getComponent<engine::Dropdown>();
    // Choosing the current language again ends here, without a save or a reload.
    if (!dropdown || dropdown->value() == PlayerConfigDataLogic::getLanguage()) return;
    PlayerConfigDataLogic::setLanguage(dropdown->value());
    DatabaseManager::i()->saveAll();
    // The lobby is loaded afresh so that its screens are rebuilt with texts in the new language.
    Plover::PloverUtil::wait(0.5f, [] { engine::SceneManager::loadScene(SceneNames::LOBBY); });
}

void ConfigCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "CloseButton") {
        AudioService::Instance()->PlaySe("no");
        hide();
        // The slider handler stores volumes without calling saveAll, so closing the screen is the
        // point where this class saves them.
        DatabaseManager::i()->saveAll();
        VibrationWrapper::button();
    } else if (name == "PrivacyButton") {
        AudioService::Instance()->PlaySe("yes");
        VibrationWrapper::button();
        if (!engine::Device::openURL(AppDefine::PRIVACY_URL()))
            HandOffNotice::cannotOpen(HandOffNotice::Tool::Browser, AppDefine::PRIVACY_URL());
    } else if (name == "ResetButton") {
        AudioService::Instance()->PlaySe("no");
        VibrationWrapper::button();
        confirmReset();
    } else if (name == "FeedbackButton") {
        AudioService::Instance()->PlaySe("yes");
        VibrationWrapper::button();
        // The save file goes along as an attachment; if no mail can be composed, the notice is
        // given the support address instead.
        if (!engine::Device::composeMail({{AppDefine::SUPPORT_MAIL_ADDRESS()}, AppDefine::APP_NAME, "", {KvsSaveWrapper::getKvsFilePath()}}))
            HandOffNotice::cannotOpen(HandOffNotice::Tool::Mail, AppDefine::SUPPORT_MAIL_ADDRESS());
    } else if (name == "LanguageButton") {
        AudioService::Instance()->PlaySe("yes");
        VibrationWrapper::button();
    } else if (name == "Label") {
        // The seventh press flips the switch. The count is not set back here, so each further
        // press flips it again.
        if (++debug_count >= DEBUG_UNLOCK_COUNT) toggleDeveloper();
    }
}

// Nothing is deleted until the player confirms; the work is all in the dialog's callback.
void ConfigCanvas::confirmReset() {
    DialogManager::Param dialog;
    dialog.body = StringManager::get("DIALOG_RESET_MESSAGE");
    dialog.buttons = {StringManager::get("EXEC_RESET"), StringManager::get("CANCEL")};
    // Both values are indices into the buttons above: 0 marks the reset as destructive, and -1
    // matches neither button, so no choice is put forward as the main one.
    dialog.destructive_button = 0;
    dialog.main_button = -1;
    dialog.callback = [](int index) {
        AudioService::Instance()->PlaySe("yes");
        // Either answer plays the sound, but only button 0 goes on to delete.
        if (index != 0) return;
        DatabaseManager::i()->deleteAll();
        // The header shows what is left (nothing) in the second before the restart.
        auto header = StatusHeaderCanvas::getInstance();
        header->toCoin = -1;
        header->show();
        AudioService::Instance()->StopBgmImmediately();
        BGMLogic::_last_sound_id_ = 0;
        // The boot scene starts the game over: consent went with the save, so it is asked for
        // again.
        Plover::PloverUtil::wait(1.f, [] { engine::SceneManager::loadScene(SceneNames::BOOT); });
    };
    DialogManager::getInsntace()->add(std::move(dialog));
}

// Flips the stored flag and saves at once, because the message asks the player to restart the app.
void ConfigCanvas::toggleDeveloper() {
    const bool on = !PlayerConfigDataLogic::isDeveloper();
    PlayerConfigDataLogic::setIsDeveloper(on ? 1 : 0);
    DatabaseManager::i()->saveAll();
    DialogManager::Param dialog;
    dialog.title = "INFO";
    dialog.body = on ? "Developer ON. 再起動してください。" : "Developer OFF. 再起動してください。";
    dialog.buttons = {"OK"};
    DialogManager::getInsntace()->add(std::move(dialog));
}

}  // namespace Quillory
