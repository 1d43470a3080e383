#pragma once
#include "engine/core/Component.h"

namespace Quillory {

// Tells the player, with a short dialog, that their progress could not be saved (a full or
// read-only disk): the game tries again at the next save point. Lives for the process on
// "SAVE_FAILURE_NOTICE", listening for the save's failure notification in every scene.
class SaveFailureNotice : public engine::Component {
public:
    static engine::Ref<SaveFailureNotice> getInstance();

protected:
    void awake() override;

private:
    void show();
    static inline engine::Ref<SaveFailureNotice> instance_;
};

}  // namespace Quillory
