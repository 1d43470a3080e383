/*
 * Base64 is checked in both directions: known texts, the two symbols outside letters and digits,
 * malformed input and random round trips. Decoding returns an optional, so empty input, which
 * decodes to no bytes, stays distinct from a refusal.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/Base64.h"

using engine::Base64;

namespace {
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Base64, EncodesTheStandardVectorsWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded) << plain;
        auto decoded = Base64::decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, bytesOf(plain));
    }
}

TEST(Base64, UsesPlusAndSlashAndNoLineBreaks) {
    // The 24 bits split into the six-bit values 62, 63, 62, 63, which are the plus and slash
    // symbols.
    std::vector<uint8_t> high{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::encode(high), "+/+/");
    std::vector<uint8_t> many(1000, 0xAB);
    std::string text = Base64::encode(many);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 1000 bytes make 333 full groups of three and one of a single byte: 334 x 4 = 1336
    // characters.
    EXPECT_EQ(text.size(), 1336u);
}

TEST(Base64, RefusesAnythingThatIsNotCanonical) {
    // In "Zh==" the h stands for 33, binary 100001, whose last four bits belong to no byte and
    // must be zero; "Zg==" is the one accepted spelling.
    const char* bad[] = {
        "Zg=",       // length not a multiple of 4
        "Zg",        // padding missing
        "Z===",      // too much padding
        "Zm9v\n",    // line break
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet
        "Zg==Zg==",  // padding in the middle
        "Zh==",      // stray bits after the last byte
        "Zm9=",      // stray bits with one pad
        "=Zm9",
    };
    for (const char* text : bad) EXPECT_FALSE(Base64::decode(text)) << text;
}

TEST(Base64, RoundTripsRandomBytesOfEveryRemainder) {
    // The fixed seed repeats the same bytes on every run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    for (size_t n = 0; n < 64; ++n) {
        std::vector<uint8_t> bytes(n);
        for (auto& b : bytes) b = uint8_t(rng());
        auto back = Base64::decode(Base64::encode(bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes);
    }
}
