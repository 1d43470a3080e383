#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Harness;
}

namespace Quillory {

// The language settings a tour shot is played in.
constexpr int kTourEnglish = 1, kTourJapanese = 2;

// One screen or dialog of the tour: how a fresh harness brings it up in a language.
struct TourShot {
    std::string name;
    std::function<void(engine::Harness&, int language)> play;
};

// Every screen and dialog of the game, in the tour's order (the tour tool and the tests that
// look at every screen play the same list).
std::vector<TourShot> tourShots();

}  // namespace Quillory
