/*
 * Checks the conversion between a knob's float value and its text in both directions. The decimal
 * separator is an argument of both functions, and the C library's locale must not influence
 * either. Formatting keeps four significant digits, parsing returns no value for text it refuses,
 * and the two have to agree on values that survive the rounding.
 */
#include "ui/controls/KnobText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

TEST(KnobText, ShowsFourSignificantDigitsWithoutTrailingZeros)
{
    // 123456 has more than four digits before the separator and so takes the exponent form:
    // 1.23456 is rounded to 1.235 and written with the given comma.
    struct Case {
        float value;
        char separator;
        const char* text;
    } cases[] = {
        {0.33f, '.', "0.33"},  {1.0f, '.', "1"},       {255.0f, '.', "255"}, {0.125f, '.', "0.125"},
        {0.12f, '.', "0.12"},  {0.0f, '.', "0"},       {2.0f, '.', "2"},     {1.5f, '.', "1.5"},
        {0.33f, ',', "0,33"},  {0.01f, ',', "0,01"},   {-0.5f, ',', "-0,5"}, {0.12345f, '.', "0.1235"},
        {123.45f, '.', "123.4"},  // the float lies just below 123.45
        {0.00001f, ',', "1e-05"}, {123456.0f, ',', "1,235e+05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatKnobValue(c.value, c.separator)) << c.value;
}

TEST(KnobText, ReadsNumbersWrittenWithTheGivenSeparator)
{
    struct Case {
        const char* text;
        char separator;
        float value;
    } cases[] = {
        {"0.33", '.', 0.33f}, {" 12 ", '.', 12.0f}, {"-1,5", ',', -1.5f}, {"+2", '.', 2.0f},
        {".5", '.', 0.5f},    {"5.", '.', 5.0f},    {"1e2", '.', 100.0f}, {"1E-2", '.', 0.01f},
        {"2,5e+1", ',', 25.0f}, {"007", '.', 7.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> value = ParseKnobValue(c.text, c.separator);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(c.value, *value) << c.text;
    }
}

TEST(KnobText, RefusesWhatIsNoNumber)
{
    // The C library's strtod would take inf, nan and 0x10, but here they are refused. So are
    // exponents too large or too small even for a double.
    struct Case {
        const char* text;
        char separator;
    } cases[] = {
        {"", '.'},    {"  ", '.'},  {"abc", '.'},  {"1,5", '.'},   {"1.5", ','},  {"1.2.3", '.'}, {"inf", '.'},
        {"nan", '.'}, {"0x10", '.'}, {"1e", '.'},  {"-", '.'},     {".", '.'},    {"1 2", '.'},   {"1,000.5", '.'},
        {"e5", '.'},  {"1e999", '.'}, {"--1", '.'}, {"1e+", '.'}, {"1e-999", '.'}, {"1e99999999999999999999", '.'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::nullopt, ParseKnobValue(c.text, c.separator)) << c.text;
}

TEST(KnobText, NumbersBeyondTheFloatRangeReadAsInfinity)
{
    // 1e39 fits a double but not a float, so unlike 1e999 it is accepted. TKnobModel::SetValue
    // sends an infinity to the end of the range.
    EXPECT_EQ(std::numeric_limits<float>::infinity(), ParseKnobValue("1e39", '.'));
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), ParseKnobValue("-1e39", '.'));
}

// The C library's locale may be changed by the host program around the
// module: its decimal comma must not reach the knobs' texts.
TEST(KnobText, TheCLibrarysLocaleHasNoSay)
{
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252", "German"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            commaLocale = true;
            break;
        }
    if (!commaLocale) {
        // One of the names may have been set without bringing a comma, and GTEST_SKIP leaves the
        // test at once, so the locale is put back first.
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    const std::string shown = FormatKnobValue(0.33f, '.');
    const std::optional<float> read = ParseKnobValue("2.5", '.');
    // Restored before the expectations, so that their output and later tests do not run under the
    // decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ("0.33", shown);
    EXPECT_EQ(2.5f, read);
}

TEST(KnobText, ShownValuesReadBackUnchanged)
{
    // Exact equality holds because four digits are enough for these values; 123.45 would come back
    // as 123.4.
    for (float value : {0.0f, 0.01f, 0.33f, 0.99f, 1.0f, 1.37f, 2.0f, 30.0f, 255.0f})
        for (char separator : {'.', ','})
            EXPECT_EQ(value, ParseKnobValue(FormatKnobValue(value, separator), separator)) << value;
}

}  // namespace
