/*
 * Stores the privacy consent as one flag in the save data and checks the device language against a
 * fixed list.
 */
#include "lobby/GDPRCheck.h"

#include <array>
#include <string>

#include "data/KvsSaveWrapper.h"
#include "engine/platform/SystemLanguage.h"

namespace Quillory {

namespace {
constexpr const char* KEY = "GDPR_AGREEMENT";
}

bool GDPRCheck::hasAgreement() { return KvsSaveWrapper::getBool(KEY, false); }

void GDPRCheck::setHasAgreement(bool value) { KvsSaveWrapper::setBool(KEY, value); }

bool GDPRCheck::isNeedGDPRLang() {
    static constexpr std::array<const char*, 8> languages = {"nl", "en", "fr", "de", "it", "pl", "pt", "es"};
    const std::string code = engine::SystemLanguage::code();
    // code is a std::string, so this compares text; a code must match an entry exactly.
    for (const char* language : languages)
        if (code == language) return true;
    return false;
}

}  // namespace Quillory
