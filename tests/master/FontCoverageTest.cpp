/*
 * Goes through the text of the string, art and sound tables and checks that the interface font has
 * a glyph for each character, so that a new text cannot introduce one the font lacks. Texts are
 * decoded from UTF-8 into code points, and each code point is looked up in the font.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>

#include "engine/testing/Harness.h"
#include "engine/ui/Font.h"
#include "master/CSVParser.h"
#include "master/MasterLogic.h"

// Every character the game can show from its tables must be drawable in the interface font.
namespace {

// The code points of a UTF-8 text; a malformed sequence reads as U+FFFD.
std::set<uint32_t> codePoints(const std::string& text) {
    std::set<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto c = uint8_t(text[i]);
        // The high bits of the first byte give the length of the sequence: 0xC3 >> 5 is 0x6, so it
        // starts a two-byte one. Zero marks a byte that cannot start a character.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            points.insert(0xFFFD);
            // Moves on by a single byte, so decoding picks up again at the next readable
            // character.
            ++i;
            continue;
        }
        // The shifted mask keeps only the payload bits of the first byte. For C3 A9, 0xC3 & 0x1F
        // is 3, and (3 << 6) | 0x29 gives U+00E9.
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        points.insert(cp);
        i += size_t(length);
    }
    return points;
}

void missingGlyphs(TTF_Font* font, const std::string& where, const std::string& text) {
    for (uint32_t cp : codePoints(text)) {
        // Line breaks control layout and need no glyph.
        if (cp == '\n' || cp == '\r') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << where << ": U+" << std::hex << cp;
    }
}

}  // namespace

TEST(FontCoverage, TheInterfaceFontDrawsEveryTextOfTheTables) {
    engine::Harness h;
    auto font = engine::Font::get();
    ASSERT_TRUE(font) << "install fonts-noto-cjk";
    TTF_Font* face = font->at(24);
    ASSERT_TRUE(face);
    ASSERT_FALSE(TTF_GlyphIsProvided32(face, 0x10FFFD));  // the check can fail

    auto strings = CSVParser::loadCSV("Masters/StringMaster");
    ASSERT_TRUE(strings);
    for (const auto& row : CSVParser::parse(*strings)) {
        missingGlyphs(face, row.value("key") + " (en)", row.value("en"));
        missingGlyphs(face, row.value("key") + " (ja)", row.value("ja"));
    }
    const auto arts = Quillory::MasterLogic::getArtMasterList();
    // An empty list would let the loop below pass without checking a single text.
    ASSERT_FALSE(arts.empty());
    for (const auto& art : arts) {
        const std::string id = "art " + std::to_string(art->art_id);
        missingGlyphs(face, id + " title", art->art_name);
        missingGlyphs(face, id + " title_en", art->art_name_en);
        missingGlyphs(face, id + " description", art->description);
        missingGlyphs(face, id + " description_en", art->description_en);
    }
    for (const auto& track : Quillory::MasterLogic::getSoundMasterList()) missingGlyphs(face, track->sound_name, track->sound_name);
}
