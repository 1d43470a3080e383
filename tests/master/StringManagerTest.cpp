/*
 * Tests the text lookup from CSV table to finished string: choice of language, tag replacement,
 * placeholder filling and the answer for a missing key. The fixture writes a small table into a
 * temporary resources root and selects English, and tests that need Japanese switch the same
 * manager over. The table has to be on disk before the manager is first used. One test stands
 * outside the fixture because it needs a table with the wrong columns.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "TempResources.h"

using Quillory::LanguageLogic;

namespace {

// Members are built in order and destroyed in reverse, so the temporary root is set after the
// harness exists and put back before the harness goes.
class StringManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row serves a case: quoted cells, an empty Japanese cell, an ideographic comma,
        // tags, placeholders, and a second HELLO that must lose to the first.
        res.write("Masters/StringMaster.csv",
                  "key,ja,en,comment\n"
                  "HELLO,こんにちは,Hello,greeting\n"
                  "\"QUOTED\",\"引用\",\"Quoted\",x\n"
                  "EN_ONLY,,English only,x\n"
                  "COMMA,りんご、みかん,apples<c> pears<comma> plums,x\n"
                  "TAGS,一<br>二,say <dq>hi<dq><br>now,x\n"
                  "PLACES,[p1]と[p2],[p1] then [p2] then [p1] and [p3],x\n"
                  "HELLO,二番目,Second,x\n");
        StringManager::Instance()->setLang(LanguageLogic::ENGLISH);
    }
    engine::Harness h;
    TempResources res;
};

}  // namespace

TEST_F(StringManagerTest, TheServiceSurvivesAndReadsTheTableOnce) {
    auto manager = StringManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->gameObject().name(), "STRING_MANAGER");
    EXPECT_TRUE(manager->gameObject().survivesSceneLoad());
    // Seven rows, not six: the repeated HELLO stays in the list even though lookups use the first
    // one.
    EXPECT_EQ(manager->masterList().size(), 7u);
    EXPECT_EQ(manager->masterList()[1]->key, "QUOTED");
    EXPECT_EQ(manager->masterList()[1]->ja, "引用");
    EXPECT_EQ(StringManager::Instance(), manager);
}

TEST_F(StringManagerTest, LanguageSettingTwoReadsJapaneseEveryOtherEnglish) {
    struct Case {
        int32_t setting;
        const char* text;
    };
    for (const Case& c : {Case{0, "Hello"}, Case{1, "Hello"}, Case{2, "こんにちは"}, Case{3, "Hello"}, Case{-1, "Hello"}}) {
        // Changing the language takes effect on the next lookup, with the table already loaded.
        StringManager::Instance()->setLang(LanguageLogic::getLanguage(c.setting));
        EXPECT_EQ(StringManager::get("HELLO"), c.text) << c.setting;
    }
}

TEST_F(StringManagerTest, AnEmptyJapaneseCellFallsBackToEnglish) {
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    EXPECT_EQ(StringManager::get("EN_ONLY"), "English only");
    EXPECT_EQ(StringManager::get("QUOTED"), "引用");
}

TEST_F(StringManagerTest, TagsAndTheIdeographicCommaBecomeCharacters) {
    // Both <c> and <comma> turn into a comma; <dq> gives a double quote and <br> a line break.
    EXPECT_EQ(StringManager::get("COMMA"), "apples, pears, plums");
    EXPECT_EQ(StringManager::get("TAGS"), "say \"hi\"\nnow");
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    EXPECT_EQ(StringManager::get("COMMA"), "りんご,みかん");
    EXPECT_EQ(StringManager::get("TAGS"), "一\n二");
}

TEST_F(StringManagerTest, PlaceholdersAreFilledInOrder) {
    EXPECT_EQ(StringManager::get("PLACES", {"A", "B", "C"}), "A then B then A and C");
    // A placeholder without a matching argument stays in the text as written.
    EXPECT_EQ(StringManager::get("PLACES", std::string("A")), "A then [p2] then A and [p3]");
    // Arguments are applied one after another to the whole text, so a placeholder inside an
    // earlier argument is filled by a later one: [p1] becomes "x[p2]", then [p2] becomes "y",
    // which gives "xy".
    EXPECT_EQ(StringManager::get("PLACES", std::vector<std::string>{"x[p2]", "y"}), "xy then y then xy and [p3]");
    EXPECT_EQ(StringManager::get("PLACES"), "[p1] then [p2] then [p1] and [p3]");
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    EXPECT_EQ(StringManager::get("PLACES", {"1", "2"}), "1と2");
}

TEST_F(StringManagerTest, AMissingKeyGivesEmptyTextAndAWarning) {
    EXPECT_EQ(StringManager::get("NO_SUCH_KEY"), "");
    EXPECT_TRUE(h.logged("NO_SUCH_KEY is not found."));
    EXPECT_EQ(StringManager::get("hello"), "");  // keys are case-sensitive
    EXPECT_EQ(StringManager::get("HELLO"), "Hello");  // the first row of a key wins
}

// The key column is present and HELLO is in it, so the empty result comes from the missing text
// columns and not from a missing key.
TEST(StringManagerMissingTable, ATableWithoutItsColumnsLeavesEveryTextEmpty) {
    engine::Harness h;
    TempResources res;
    res.write("Masters/StringMaster.csv", "key,english\nHELLO,Hello\n");
    EXPECT_EQ(StringManager::get("HELLO"), "");
    EXPECT_TRUE(h.logged("has no column \"ja\""));
}

TEST(LanguageLogic, MapsTheStoredSettingToATextLanguage) {
    // Pins the raw numbers. As the language test above shows, the value for setting 2 selects
    // Japanese and the value for settings 0 and 1 selects English.
    EXPECT_EQ(LanguageLogic::getLanguage(2), 22);
    EXPECT_EQ(LanguageLogic::getLanguage(0), 10);
    EXPECT_EQ(LanguageLogic::getLanguage(1), 10);
    EXPECT_EQ(LanguageLogic::getLanguage(99), 10);
}
