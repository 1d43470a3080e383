#include "data/BGMLogic.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Quillory {

int32_t BGMLogic::getRandom(const std::vector<int32_t>& soundIds) {
    int32_t count = int32_t(soundIds.size());
    // The generator advances on every call, an empty list included, so that the sequence of
    // later draws does not depend on the playlist's size.
    int32_t r = 0;
    if (count > 0)
        r = engine::Random::range(0, count);
    else
        engine::Random::value();
    if (count == 0) return -1;
    if (_last_sound_id_ < 1) return soundIds[size_t(r)];
    auto it = std::find(soundIds.begin(), soundIds.end(), _last_sound_id_);
    int32_t i = it == soundIds.end() ? -1 : int32_t(it - soundIds.begin());
    return soundIds[size_t((i + 1) % count)];
}

void BGMLogic::setBGM(int32_t sound_id) { _last_sound_id_ = sound_id; }

int32_t BGMLogic::getCurrentSoundId() { return _last_sound_id_; }

}  // namespace Quillory
