#pragma once
#include <string>

namespace Plover {

// Screen recording; this build records nothing and never has a preview.
class ReplayWrapper {
public:
    static void initialize() {}
    static void startRecording() {}
    static void stopRecording() {}
    static void discard() {}
    static void preview() {}
    static void save() {}
    static void share(const std::string& text) {}
    static bool isRecording() { return false; }
    static bool hasPreview() { return false; }
};

}  // namespace Plover
