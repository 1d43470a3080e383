#pragma once

namespace Quillory {

// The types of the deferred events the lobby runs (QueueData.type); they are stored in the
// save file, so a name never changes.
class QueueTypes {
public:
    // A stamp for the stamp card, queued by every puzzle clear (value: the stamps, 1).
    static constexpr const char* ATTACH_BONUSTICKET = "ATTACH_BONUSTICKET";
    // The bonus for a world whose arts are all cleared (value: the world id).
    static constexpr const char* WORLD_CLEAR = "WORLD_CLEAR";
    // The store-review request after the third world clear (value 3, not read).
    static constexpr const char* REVIEW = "REVIEW";
};

}  // namespace Quillory
