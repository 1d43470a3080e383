#include <cstdio>

#include "engine/platform/Application.h"
#include "lobby/SecondCopySceneManager.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string message;
    switch (engine::Application::parseArgs(argc, argv, options, message)) {
        case engine::Application::Parse::Help:
            std::fputs(message.c_str(), stdout);
            return 0;
        case engine::Application::Parse::Error:
            std::fprintf(stderr, "quillory: %s\n", message.c_str());
            return 2;
        case engine::Application::Parse::Run:
            break;
    }
    engine::Application app(options);
    if (!app.init()) return 1;
    if (app.dataFolderClaim() == engine::DataFolder::Claim::HeldByAnotherCopy) {
        // Playing on would save nothing: the player is told, and the run counts as failed
        // however it ends.
        using Quillory::SecondCopySceneManager;
        if (options.headless) {
            SecondCopySceneManager::useThePlayersLanguage();
            std::fprintf(stderr, "quillory: %s\n", SecondCopySceneManager::noticeLine().c_str());
            return SecondCopySceneManager::EXIT_CODE;
        }
        int code = app.run(SecondCopySceneManager::SCENE);
        return code != 0 ? code : SecondCopySceneManager::EXIT_CODE;
    }
    return app.run();
}
