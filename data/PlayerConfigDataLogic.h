#pragma once
#include <cstdint>
#include <memory>

#include "data/PlayerConfigData.h"

namespace Quillory {

// The player's settings. Changes stay in memory; the settings screen saves.
class PlayerConfigDataLogic {
public:
    static std::shared_ptr<PlayerConfigData> getPlayerConfigData();
    static float getBgmVolume();
    static float getSeVolume();
    static void setBgmVolume(float v);
    static void setSeVolume(float v);
    // 2 is Japanese, anything else English.
    static int32_t getLanguage();
    static void setLanguage(int32_t v);
    static bool isDeveloper();
    static void setIsDeveloper(int32_t v);
};

}  // namespace Quillory
