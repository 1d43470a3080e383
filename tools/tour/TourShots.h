#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Harness;
}

// The screens and dialogs of the tour, each brought up from scratch in a fresh harness (the
// shipped scenes, headless), for the screenshot tour and for the checks of every screen's layout.
struct TourShot {
    std::string name;
    std::function<void(engine::Harness&)> play;  // brings the screen up
};

std::vector<TourShot> tourShots();
// The language of the shots that follow: the system's (for a fresh install) and the saved one.
void setTourLanguage(bool japanese);
