#pragma once
#include <memory>

namespace Quillory {

class TutorialSceneManager;

// One state of the tutorial: entered once, then updated every frame until it hands over a
// successor.
class IState {
public:
    virtual ~IState() = default;
    virtual void enter(TutorialSceneManager& manager) = 0;
    // The next state, or null to stay.
    virtual std::unique_ptr<IState> update(TutorialSceneManager& manager) = 0;
};

}  // namespace Quillory
