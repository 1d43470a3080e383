#include <gtest/gtest.h>

#include "engine/platform/UrlText.h"

using engine::UrlText;

TEST(UrlText, OnlyUnreservedCharactersAndTheOnesAskedForPassUnchanged) {
    struct Case {
        const char* text;
        const char* kept;
        const char* encoded;
    };
    for (const Case& c : {Case{"Az09-._~", "", "Az09-._~"}, Case{"a b&c=d?e#f/g", "", "a%20b%26c%3Dd%3Fe%23f%2Fg"},
                          Case{"ann@example.org", "", "ann%40example.org"}, Case{"ann@example.org", "@", "ann@example.org"},
                          Case{"夕", "", "%E5%A4%95"}}) {
        EXPECT_EQ(UrlText::percentEncoded(c.text, c.kept), c.encoded) << c.text;
    }
}
