/*
 * Pins down the CSV dialect of the master tables: a header line names the columns, later lines
 * become rows looked up by column name, and a line whose cell count does not fit is dropped.
 * Quotes do not protect commas, so text that needs a comma or a line break carries a tag instead,
 * which toCSV writes and parse leaves as it is. The number readers turn bad input into zero or
 * false instead of failing.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "master/CSVParser.h"

namespace {

// Turns rows into plain pairs of column name and value, so one comparison covers names, values and
// their order.
std::vector<std::vector<std::pair<std::string, std::string>>> cellsOf(const std::vector<CSVRow>& rows) {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    for (const auto& row : rows) out.push_back(row.cells());
    return out;
}

}  // namespace

TEST(CSVParser, CrlfTrailingBlankLinesAndAMissingFinalLineFeedReadAlike) {
    const auto plain = CSVParser::parse("id,name\n1,Alpha\n2,Beta\n");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].value("id"), "1");
    EXPECT_EQ(plain[1].value("name"), "Beta");
    // Leading spaces and the UTF-8 byte order mark must not stick to the first column name, or a
    // lookup of "id" would find nothing.
    for (const char* variant : {"id,name\r\n1,Alpha\r\n2,Beta\r\n", "id,name\n1,Alpha\n2,Beta", "id,name\n1,Alpha\n2,Beta\n\n\n",
                                "  id,name\r\n1,Alpha\r\n2,Beta\r\n\r\n  ", "\xEF\xBB\xBFid,name\n1,Alpha\n2,Beta"}) {
        EXPECT_EQ(cellsOf(CSVParser::parse(variant)), cellsOf(plain)) << variant;
    }
}

TEST(CSVParser, QuotesAreStrippedFromTheEndsOfCellsAndColumnNames) {
    const auto rows = CSVParser::parse("\"id\",\"title\"\n\"7\",\"Say \"\"hi\"\" now\"\n8,\"\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("id"), "7");
    // Only the outer quotes go; the doubled quotes inside the cell stay doubled.
    EXPECT_EQ(rows[0].value("title"), "Say \"\"hi\"\" now");
    EXPECT_EQ(rows[1].value("title"), "");
    EXPECT_EQ(CSVParser::formatCell("\"\"\"a b\"\""), "a b");
    // The cell begins and ends with a space, not a quote, so nothing is stripped.
    EXPECT_EQ(CSVParser::formatCell(" \"a\" "), " \"a\" ");
}

TEST(CSVParser, AQuotedCommaSplitsTheLineWhichIsDroppedWithAWarning) {
    engine::Harness h;
    // The comma inside the quotes cuts the first line into three cells against two columns.
    const auto rows = CSVParser::parse("id,title\n1,\"Hello, world\"\n2,Fine\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("id"), "2");
    EXPECT_TRUE(h.logged("can't load: 1,\"Hello, world\""));
}

TEST(CSVParser, LinesWithoutAnyCommaAreDroppedSilently) {
    engine::Harness h;
    const auto rows = CSVParser::parse("id,title\n\njust a note\n3,Kept\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("title"), "Kept");
    EXPECT_TRUE(h.warnings().empty());
}

TEST(CSVParser, EmptyTextGivesNoRows) {
    EXPECT_TRUE(CSVParser::parse("").empty());
    EXPECT_TRUE(CSVParser::parse("id,title").empty());
}

TEST(CSVParser, ToCsvEscapesCommasAndLineFeedsAndEndsEveryLineWithAComma) {
    CSVRow a;
    a.set("id", "1");
    a.set("text", "one, two\nthree");
    CSVRow b;
    b.set("id", "2");
    b.set("text", "plain");
    const std::string text = CSVParser::toCSV({a, b});
    // The closing comma on each line, header included, reads back as an extra column with an empty
    // name and an empty value.
    EXPECT_EQ(text, "id,text,\n1,one<c> two<br>three,\n2,plain,\n");

    const auto back = CSVParser::parse(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].value("text"), "one<c> two<br>three");
    ASSERT_TRUE(back[0].has(""));
    EXPECT_EQ(back[0].value(""), "");
    EXPECT_EQ(CSVParser::toCSV({}), "");
}

struct NumberCase {
    const char* text;
    int32_t asInt;
    float asFloat;
    bool asBool;
};

TEST(CSVParser, NumberCellsReadAsTheGameExpects) {
    // Whole numbers are not cut from fractions, so "1.5" is 0 as an int, and 99999999999 is past
    // the int32 limit of 2147483647 and also gives 0 while the float keeps it. Only "1" counts as
    // true here; "2" does not.
    const NumberCase cases[] = {
        {"", 0, 0.f, false},       {"1", 1, 1.f, true},          {"0", 0, 0.f, false},        {"2", 2, 2.f, false},
        {"-12", -12, -12.f, false}, {" 42 ", 42, 42.f, false},    {"+7", 7, 7.f, false},       {"1.5", 0, 1.5f, false},
        {"abc", 0, 0.f, false},    {"99999999999", 0, 1e11f, false}, {"-0.25", 0, -0.25f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSVParser::toInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(CSVParser::toFloat(c.text), c.asFloat) << c.text;
        EXPECT_EQ(CSVParser::toBool(c.text), c.asBool) << c.text;
    }
}

TEST(CSVParser, LoadCsvReadsATextResourceOrGivesAbsent) {
    engine::Harness h;
    EXPECT_FALSE(CSVParser::loadCSV("Masters/NoSuchTable").has_value());
    EXPECT_FALSE(CSVParser::loadCSV("../outside").has_value());
}
