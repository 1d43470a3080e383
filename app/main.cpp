/*
 * Reads the command line, starts the engine and turns the outcome into the process's exit code.
 * takeAddPicture strips the game's own option from argv, the engine's parser gets what is left,
 * and the Application is built from the resulting options. After a successful init the run goes
 * one of three ways: the second-copy notice, a picture import or normal play. A bad command line
 * ends with 2, a failed init with 1.
 */
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/UserPictureImporter.h"
#include "engine/platform/Application.h"
#include "lobby/SecondCopySceneManager.h"

namespace {

// `--add-picture FILE` is the game's own option: it is taken out before the engine reads the
// rest (only --data-dir and --resources matter to it), and the run adds the picture and ends.
struct AddPicture {
    bool asked = false;
    std::string file;
};

bool takeAddPicture(int& argc, char** argv, AddPicture& out, std::string& message) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--add-picture") {
            rest.push_back(argv[i]);
            continue;
        }
        // A next word starting with "--" counts as a missing file, so `--add-picture --data-dir d`
        // is refused rather than taking "--data-dir" as the picture.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
            message = "--add-picture needs the picture file to add";
            return false;
        }
        out.asked = true;
        out.file = argv[++i];
    }
    // Closes the gap in place: {quillory, --add-picture, cat.png, --data-dir, d} with argc 5
    // becomes {quillory, --data-dir, d} with argc 3.
    for (size_t i = 0; i < rest.size(); ++i) argv[i] = rest[i];
    argc = int(rest.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string message;
    AddPicture addPicture;
    if (!takeAddPicture(argc, argv, addPicture, message)) {
        std::fprintf(stderr, "quillory: %s\n", message.c_str());
        return 2;
    }
    switch (engine::Application::parseArgs(argc, argv, options, message)) {
        case engine::Application::Parse::Help:
            std::fputs(message.c_str(), stdout);
            std::fputs("  --add-picture FILE   make a puzzle of a picture of your own (PNG, JPEG, WebP, BMP or\n"
                       "                       SVG), store it in the data folder and exit\n",
                       stdout);
            return 0;
        case engine::Application::Parse::Error:
            std::fprintf(stderr, "quillory: %s\n", message.c_str());
            return 2;
        case engine::Application::Parse::Run:
            break;
    }
    // Must be set before the Application is built from these options. It also sends the
    // second-copy case below to stderr instead of a scene.
    if (addPicture.asked) options.headless = true;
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
    if (addPicture.asked) return Quillory::UserPictureImporter::addFromCommandLine(addPicture.file);
    return app.run();
}
