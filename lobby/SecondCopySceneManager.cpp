/*
 * Shows a single notice in the player's language and quits the program with a fixed exit code when
 * it is dismissed. The language is set in awake, before start reads the dialog's texts. The two
 * static methods need no scene, but the notice line comes out in whatever language is set at that
 * moment, so the language has to be chosen first.
 */
#include "lobby/SecondCopySceneManager.h"

#include "data/KvsSaveWrapper.h"
#include "data/PlayerConfigData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "screenkit/DialogManager.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::SecondCopySceneManager, "SecondCopySceneManager")

namespace Quillory {

void SecondCopySceneManager::useThePlayersLanguage() {
    // The fallback: Japanese for a desktop set to "ja", English for every other code. It stands
    // when there is no saved setting or reading it throws, since lang is overwritten only on
    // success.
    int32_t lang = engine::SystemLanguage::code() == "ja" ? LanguageLogic::JAPANESE : LanguageLogic::ENGLISH;
    try {
        if (auto config = KvsSaveWrapper::getData<PlayerConfigData>("PlayerConfigData"))
            lang = LanguageLogic::getLanguage(config->language);
    } catch (const engine::EngineError&) {
        // A damaged setting is the other copy's to mend; the desktop's language will do here.
    }
    StringManager::Instance()->setLang(lang);
}

std::string SecondCopySceneManager::noticeLine() {
    std::string body = StringManager::get("SECOND_COPY_BODY");
    // Each pass swaps one line break for a space, so the loop ends when none is left.
    for (size_t at; (at = body.find('\n')) != std::string::npos;) body.replace(at, 1, " ");
    return StringManager::get("SECOND_COPY_TITLE") + ": " + body;
}

void SecondCopySceneManager::awake() { useThePlayersLanguage(); }

void SecondCopySceneManager::start() {
    DialogManager::Param param;
    param.title = StringManager::get("SECOND_COPY_TITLE");
    param.body = StringManager::get("SECOND_COPY_BODY");
    param.buttons = {StringManager::get("OK")};
    param.auto_hide = false;
    param.callback = [](int) {
        Log::log("The second copy's notice was dismissed; quitting");
        // Without a current application there is nothing to quit, and the dismissal is only
        // logged.
        if (auto* app = engine::Application::current()) app->quit(EXIT_CODE);
    };
    DialogManager::getInsntace()->add(std::move(param));
}

}  // namespace Quillory
