#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "data/Difficulty.h"

namespace Quillory {

// The puzzle scene's own object: prepares the app when the scene loads, starts the play of
// the art the lobby chose, and leaves for the lobby.
class GameSceneManager : public engine::Component {
public:
    // The art played when the scene is opened without the lobby.
    static constexpr int32_t FALLBACK_ART_ID = 110;
    static constexpr Difficulty FALLBACK_DIFFICULTY = Difficulty::VERY_EASY;

    // Stores the art and difficulty for the next start of the scene: the scene's one input.
    static void setArtId(int32_t art_id, Difficulty difficulty);
    // What the next start plays (0: none stored, the fallback art).
    static int32_t cachedArtId() { return _cached_art_id_; }
    static Difficulty cachedDifficulty() { return _cached_difficulty_; }
    static void toLobbyScene();
    static void toLobbySceneNext();

protected:
    void awake() override;
    void start() override;

private:
    static inline int32_t _cached_art_id_ = 0;
    static inline Difficulty _cached_difficulty_ = Difficulty::NORMAL;
};

}  // namespace Quillory
