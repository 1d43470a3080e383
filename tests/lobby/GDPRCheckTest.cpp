/*
 * Checks that the privacy consent flag is kept in the save file, and which system languages ask
 * for consent, by setting the language and reading the answer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KvsSaveWrapper.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/testing/Harness.h"
#include "lobby/GDPRCheck.h"

using Quillory::GDPRCheck;

TEST(GDPRCheck, ConsentIsFalseUntilStoredAndLivesInTheSaveFile) {
    engine::Harness h;
    EXPECT_FALSE(GDPRCheck::hasAgreement());
    GDPRCheck::setHasAgreement(true);
    EXPECT_TRUE(GDPRCheck::hasAgreement());
    EXPECT_TRUE(std::filesystem::exists(Quillory::KvsSaveWrapper::getKvsFilePath()));
    // Wiping the save must take the consent with it, so the flag cannot come from a copy in
    // memory.
    Quillory::KvsSaveWrapper::deleteAll();
    EXPECT_FALSE(GDPRCheck::hasAgreement());
}

TEST(GDPRCheck, LanguagesThatNeedConsent) {
    struct Case {
        const char* code;
        bool needs;
    };
    for (Case c : {Case{"en", true}, Case{"nl", true}, Case{"fr", true}, Case{"de", true}, Case{"it", true},
                   Case{"pl", true}, Case{"pt", true}, Case{"es", true}, Case{"ja", false}, Case{"sv", false},
                   Case{"zh", false}}) {
        engine::SystemLanguage::set(c.code);
        EXPECT_EQ(GDPRCheck::isNeedGDPRLang(), c.needs) << c.code;
    }
    // The language is set for the whole process; without this the last case, zh, would stay in
    // force for later tests.
    engine::SystemLanguage::set(std::nullopt);
}
