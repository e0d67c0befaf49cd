/*
 * Checks that numbers are parsed and written the same way whatever the locale of the process. The
 * parsers give an empty optional unless the text, apart from blanks around it, is one complete
 * number in range. The formatters are compared with exact strings, and a round trip ties
 * FormatInvariant to ParseDouble. The last test repeats some of the checks while CommaLocale has
 * changed the locale of the whole process, which its destructor puts back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "engine/base/Numbers.h"

using namespace engine;

namespace {

// A numeric facet that writes decimals with a comma and groups with a point, like a German locale.
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Each character's numeric value is a group size, so this is the number three, not the digit
    // '3', which would mean groups of 51 in ASCII.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a comma-decimal locale for the test's lifetime: a real one when the
// machine has it, and a custom facet for the C++ streams in any case.
class CommaLocale {
public:
    CommaLocale()
    {
        // A null name only asks for the current locale. The result is copied into a string because
        // a later setlocale call may overwrite the returned buffer.
        previousC = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            // The first name the machine knows wins. A failed call changes nothing, so with none
            // installed the C locale stays as it was.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                break;
            }
        }
        // The new locale takes ownership of the facet and deletes it, so nothing here has to.
        previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    }
    ~CommaLocale()
    {
        // Installing a named C++ locale also sets the C locale, so the C locale is restored last
        // to have the final word.
        std::locale::global(previous);
        std::setlocale(LC_ALL, previousC.c_str());
    }

private:
    std::locale previous;
    std::string previousC;
};

} // namespace

TEST(NumbersTest, ParseDoubleAcceptsInvariantForms)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // A single sign, a missing digit on one side of the point and blanks at the ends are accepted.
    // 1e400 is beyond the range of double and gives nothing rather than infinity.
    const Case cases[] = {
        {"1.5", 1.5},
        {"  -2.25\t", -2.25},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {".5", 0.5},
        {"7.", 7.0},
        {"-0", -0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5x", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.expected);
    }
}

TEST(NumbersTest, ParseIntegerTakesWholeNumbersOnly)
{
    struct Case {
        const char* text;
        std::optional<long long> expected;
    };
    // 007 is 7, so a leading zero does not mean octal. Both limits of long long parse, and one
    // past the maximum gives nothing instead of wrapping round.
    const Case cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+8", 8},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
        {"9223372036854775808", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

TEST(NumbersTest, FormattingRoundsAndKeepsThePoint)
{
    EXPECT_EQ(FormatFixed(1.0 / 3.0, 5), "0.33333");
    // 2.5 is exactly halfway and goes to the even neighbour, 2.
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    EXPECT_EQ(FormatFixed(-1.23456789, 4), "-1.2346");
    // A value that rounds to zero loses its minus sign, where printf would write -0.00.
    EXPECT_EQ(FormatFixed(-0.000001, 2), "0.00");
    EXPECT_EQ(FormatFixed(1234567.0, 1), "1234567.0");
    EXPECT_EQ(FormatTwoDecimals(3.5), "3.50");
    EXPECT_EQ(FormatInvariant(0.1), "0.1");
    EXPECT_EQ(FormatInvariant(5.0), "5");
    EXPECT_EQ(FormatInvariant(-0.0), "0");
    EXPECT_EQ(FormatInvariant(1.0 / 0.0), "Infinity");
    for (double value : {0.1, 1.0 / 3.0, 123456.789, 1e-7, 6.02214076e23}) {
        // The comparison is exact, so the text must carry enough digits to restore the same
        // double.
        EXPECT_EQ(ParseDouble(FormatInvariant(value)), value) << FormatInvariant(value);
    }
}

TEST(NumbersTest, GroupedThousands)
{
    EXPECT_EQ(FormatGrouped(12345, ","), "12,345");
    EXPECT_EQ(FormatGrouped(999, ","), "999");
    EXPECT_EQ(FormatGrouped(1000, "."), "1.000");
    EXPECT_EQ(FormatGrouped(0, ","), "0");
    EXPECT_EQ(FormatGrouped(-1234567, ","), "-1,234,567");
    // The magnitude of this value does not fit in a long long, so simply negating it before
    // grouping would overflow.
    EXPECT_EQ(FormatGrouped(std::numeric_limits<long long>::min(), ","), "-9,223,372,036,854,775,808");
    // The separator is a string because a no-break space takes two bytes in UTF-8.
    EXPECT_EQ(FormatGrouped(25000, "\u00A0"), "25\u00A0000");
    EXPECT_EQ(GroupSeparatorForLanguage("en"), ",");
    EXPECT_EQ(GroupSeparatorForLanguage("de_DE"), ".");
    // Letter case and the region after a hyphen or underscore do not matter. An empty language
    // falls back to the comma.
    EXPECT_EQ(GroupSeparatorForLanguage("PT-br"), ".");
    EXPECT_EQ(GroupSeparatorForLanguage("fr"), "\u00A0");
    EXPECT_EQ(GroupSeparatorForLanguage(""), ",");
}

TEST(NumbersTest, ProcessLocaleDoesNotLeakIn)
{
    // The object must live to the end of the test, since its destructor ends the comma locale.
    // Under such a C locale strtod would stop at the point in 1.25 and accept 1,25.
    CommaLocale comma;
    EXPECT_EQ(ParseDouble("1.25"), 1.25);
    EXPECT_EQ(ParseDouble("1,25"), std::nullopt);
    EXPECT_EQ(FormatFixed(1234.5, 5), "1234.50000");
    EXPECT_EQ(FormatInvariant(0.75), "0.75");
    EXPECT_EQ(FormatGrouped(1234567, ","), "1,234,567");
}
