// The shipped texts read as one voice: British spelling in English everywhere, and Japanese
// prompts in the polite register, never ending a sentence in a casual form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/ContentFiles.h"

namespace {

using namespace content;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Sentences of a Japanese text, split at line tags and sentence marks, marks dropped.
std::vector<std::string> sentences(const std::string& text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size();) {
        bool cut = false;
        for (const std::string mark : {"。", "！", "？", "<br>"})
            if (text.compare(i, mark.size(), mark) == 0) {
                out.emplace_back();
                i += mark.size();
                cut = true;
                break;
            }
        if (!cut) out.back() += text[i++];
    }
    return out;
}

// Sentence endings of casual speech: "ne", "yo", the plain volitional and the plain copula.
bool casual(const std::string& sentence) {
    for (const char* tail : {"ね", "よ", "よう", "そう", "ろう", "だ", "だね", "じゃん"})
        if (sentence.ends_with(tail)) return true;
    return false;
}

TEST(TextContent, EnglishSpellsColourTheBritishWay) {
    std::vector<std::string> texts;
    for (const Row& row : readTable(kResources / "Masters/StringMaster.csv")) texts.push_back(row.at("en"));
    for (const Row& row : readTable(kResources / "Masters/ArtMaster.csv")) {
        texts.push_back(row.at("art_title_en"));
        texts.push_back(row.at("description_en"));
    }
    ASSERT_GE(texts.size(), 200u);
    for (const std::string& t : texts) EXPECT_EQ(lower(t).find("color"), std::string::npos) << t;
}

TEST(TextContent, JapanesePromptsStayPolite) {
    const auto rows = readTable(kResources / "Masters/StringMaster.csv");
    ASSERT_GE(rows.size(), 40u);
    for (const Row& row : rows)
        for (const std::string& s : sentences(row.at("ja"))) EXPECT_FALSE(casual(s)) << row.at("key") << ": " << s;
}

TEST(TextContent, CasualEndingsAreRecognised) {
    EXPECT_TRUE(casual("ピースをドラッグして絵を直そう"));
    EXPECT_TRUE(casual("また挑戦してね"));
    EXPECT_FALSE(casual("ピースをドラッグして絵を直してください"));
    EXPECT_FALSE(casual("Quilloryへようこそ"));
    EXPECT_EQ(sentences("あ。い<br>う！").size(), 4u);
}

}  // namespace
