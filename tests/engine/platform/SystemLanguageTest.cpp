#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SystemLanguage.h"

// SDL reads the same variables on Linux, so the environment decides in both paths.
TEST(SystemLanguage, TakesTheLanguagePartOfTheLocale) {
    struct Case {
        const char* lang;
        const char* code;
    };
    for (Case c : {Case{"de_DE.UTF-8", "de"}, Case{"ja_JP.UTF-8", "ja"}, Case{"pt_BR", "pt"}, Case{"C", "en"},
                   Case{"POSIX", "en"}, Case{"", "en"}}) {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::SystemLanguage::code(), c.code) << c.lang;
    }
    engine::SystemLanguage::set("fr");
    EXPECT_EQ(engine::SystemLanguage::code(), "fr");
    engine::SystemLanguage::set(std::nullopt);
}
