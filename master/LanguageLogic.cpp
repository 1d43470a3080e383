/*
 * Maps every setting but one to English, unknown values included.
 */
#include "master/LanguageLogic.h"

namespace Quillory {

int32_t LanguageLogic::getLanguage(int32_t setting) { return setting == SETTING_JAPANESE ? JAPANESE : ENGLISH; }

}  // namespace Quillory
