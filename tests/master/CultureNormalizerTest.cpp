/*
 * Checks that numbers are read and written with a decimal point and no grouping, whatever locale
 * the process runs under. CommaLocale swaps the global C++ locale for one with commas while a test
 * runs, and a probe stream shows which locale is in force before the results are compared.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <vector>

#include "master/CSVParser.h"
#include "master/CultureNormalizer.h"

using Quillory::CultureNormalizer;

namespace {

// A locale that writes "1.234,5": what a German or French process locale would do.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3 asks for groups of three digits, counted from the right and repeated, so
    // 1234567 would print as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale {
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor. The
    // new locale owns the facet, so it needs no delete.
    CommaLocale() : saved_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
    // Runs even when a failed ASSERT leaves the test early, so the comma locale cannot leak into
    // later tests.
    ~CommaLocale() { std::locale::global(saved_); }

private:
    std::locale saved_;
};

}  // namespace

TEST(CultureNormalizer, NumbersReadAndWriteTheSameUnderAnyLocale) {
    CommaLocale comma;
    // A stream takes the global locale when it is constructed, so the probe must be made after
    // CommaLocale.
    std::ostringstream probe;
    probe << 1234.5;
    ASSERT_EQ(probe.str(), "1.234,5");  // the locale is really in force

    EXPECT_EQ(CultureNormalizer::parseFloat("1.5"), 1.5f);
    // Under this locale "1,5" would be a valid fraction and "1.234" a grouped whole number; both
    // must still be refused.
    EXPECT_FALSE(CultureNormalizer::parseFloat("1,5").has_value());
    EXPECT_EQ(CultureNormalizer::parseInt("1234"), 1234);
    EXPECT_FALSE(CultureNormalizer::parseInt("1.234").has_value());
    EXPECT_EQ(CultureNormalizer::toString(1234.5), "1234.5");
    // 0.1f is not exactly 0.1, so printing it with double precision would show extra digits.
    EXPECT_EQ(CultureNormalizer::toString(0.1f), "0.1");
    EXPECT_EQ(CultureNormalizer::toString(int64_t(1234567)), "1234567");
    EXPECT_FLOAT_EQ(CSVParser::toFloat("2.75"), 2.75f);
}

TEST(CultureNormalizer, WholeNumbersPrintAsPlainDecimalsAtEverySize) {
    struct Case {
        double value;
        const char* text;
    };
    // 5e20 does not fit in 64 bits, so these digits cannot come from a cast to int64_t. The
    // exponent form first appears at 1e21.
    for (const Case& c : std::vector<Case>{{100000, "100000"},
                                           {-250000, "-250000"},
                                           {1234567, "1234567"},
                                           {3e9, "3000000000"},
                                           {1e15, "1000000000000000"},
                                           {9007199254740992.0, "9007199254740992"},
                                           {5e20, "500000000000000000000"},
                                           {123456.5, "123456.5"},
                                           {2.5, "2.5"},
                                           {0, "0"},
                                           {1e21, "1e+21"}}) {
        EXPECT_EQ(CultureNormalizer::toString(c.value), c.text) << c.text;
    }
    EXPECT_EQ(CultureNormalizer::toString(100000.f), "100000");
    EXPECT_EQ(CultureNormalizer::toString(16777216.f), "16777216");
    EXPECT_EQ(CultureNormalizer::toString(0.25f), "0.25");
}

TEST(CultureNormalizer, PaddedIdsUseAtLeastTheGivenDigits) {
    EXPECT_EQ(CultureNormalizer::toPadded(1, 3), "001");
    EXPECT_EQ(CultureNormalizer::toPadded(12, 3), "012");
    EXPECT_EQ(CultureNormalizer::toPadded(1234, 3), "1234");
    // The minus sign is not counted as a digit, so -5 still gets three digits after it.
    EXPECT_EQ(CultureNormalizer::toPadded(-5, 3), "-005");
}

TEST(CultureNormalizer, NormalizeRemembersTheFirstLocaleAndSwitchesNumbersToClassic) {
    CommaLocale comma;
    std::setlocale(LC_NUMERIC, "C");
    CultureNormalizer::normalize();
    const std::string origin = CultureNormalizer::originCached();
    EXPECT_FALSE(origin.empty());
    std::ostringstream probe;
    probe << 1234.5;
    EXPECT_EQ(probe.str(), "1234.5");
    // By now the classic locale is in force; a second call must not record that as the origin.
    CultureNormalizer::normalize();
    EXPECT_EQ(CultureNormalizer::originCached(), origin);
}
