/*
 * Parses the command line into options, builds the application from them, then initialises and
 * runs it. The exit code is 0 after help, 2 for bad arguments, 1 when init fails, and otherwise
 * whatever run returns.
 */
#include <cstdio>

#include "engine/platform/Application.h"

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
    return app.run();
}
