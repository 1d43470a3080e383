#pragma once
#include <cstdint>

namespace Quillory {

// The stored language setting and the text language it selects, as the engine's
// system-language values.
class LanguageLogic {
public:
    static constexpr int32_t JAPANESE = 22;
    static constexpr int32_t ENGLISH = 10;
    // The setting that selects Japanese; every other setting reads English.
    static constexpr int32_t SETTING_JAPANESE = 2;

    // JAPANESE for the Japanese setting, ENGLISH for every other value.
    static int32_t getLanguage(int32_t setting);
};

}  // namespace Quillory
