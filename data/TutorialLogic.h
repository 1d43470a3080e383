#pragma once

namespace Quillory {

// The tutorial flag of the player's records.
class TutorialLogic {
public:
    static bool hasDrag();
    static void setHasDrag();
};

}  // namespace Quillory
