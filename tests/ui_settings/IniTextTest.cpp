// Finding and changing values in INI text, against texts written out here.
#include "ui/main/IniText.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of small INI texts through TIniText, one test per row: the first table reads with
// Value, the second changes a text with SetValue. Each row supplies the input, the expected result
// and a Name that labels the test. Reading rows tell a missing key from an empty value, and
// writing rows compare the complete text, so a change to any other line fails too.
struct TValueCase {
    const char* Name;
    const char* Text;
    const char* Section;
    const char* Key;
    // No value means that the key was not found, while an empty string means that it was found
    // with nothing after the equals sign: "Left" gives the first, "Left=" the second.
    std::optional<std::string> Expected;
};

// GoogleTest finds this by the argument's type, so it must stay in the type's namespace. Without
// it a failure would print the row as raw bytes.
void PrintTo(const TValueCase& c, std::ostream* out)
{
    *out << c.Name;
}

class IniValue : public testing::TestWithParam<TValueCase> {};

TEST_P(IniValue, IsFoundAsTheProfileFunctionsFindIt)
{
    const TValueCase& c = GetParam();
    EXPECT_EQ(TIniText(c.Text).Value(c.Section, c.Key), c.Expected);
}

// Names match in any letter case, and only the first section of that name is searched, even if a
// later one has the key. Blanks around a value go, then one matching pair of quotes, which
// protects the blanks inside it. The row names become test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniValue,
    testing::Values(
        TValueCase{"Plain", "[Quillmere]\r\nLeft=5\r\n", "Quillmere", "Left", "5"},
        TValueCase{"LetterCase", "[QUILLMERE]\r\nleft=5\r\n", "Quillmere", "Left", "5"},
        TValueCase{"BlanksAround", "  [Quillmere]  \r\n \t Left \t= \t5 6 \t\r\n", "Quillmere", "Left", "5 6"},
        TValueCase{"EmptyValue", "[Quillmere]\r\nLeft=\r\n", "Quillmere", "Left", ""},
        TValueCase{"DoubleQuotes", "[Quillmere]\r\nFolder=\" C:\\A \"\r\n", "Quillmere", "Folder", " C:\\A "},
        TValueCase{"SingleQuotes", "[Quillmere]\r\nFolder='x'\r\n", "Quillmere", "Folder", "x"},
        TValueCase{"OneQuote", "[Quillmere]\r\nFolder=\"\r\n", "Quillmere", "Folder", "\""},
        TValueCase{"UnmatchedQuotes", "[Quillmere]\r\nFolder=\"x'\r\n", "Quillmere", "Folder", "\"x'"},
        TValueCase{"EqualsInValue", "[Quillmere]\r\nFolder=a=b\r\n", "Quillmere", "Folder", "a=b"},
        TValueCase{"FirstKeyCounts", "[Quillmere]\r\nLeft=1\r\nLeft=2\r\n", "Quillmere", "Left", "1"},
        TValueCase{"FirstSectionCounts", "[Quillmere]\r\nTop=1\r\n[Quillmere]\r\nLeft=2\r\n", "Quillmere", "Left",
                   std::nullopt},
        TValueCase{"OtherSection", "[Other]\r\nLeft=1\r\n[Quillmere]\r\nTop=2\r\n", "Quillmere", "Left",
                   std::nullopt},
        TValueCase{"BeforeAnySection", "Left=1\r\n[Quillmere]\r\n", "Quillmere", "Left", std::nullopt},
        TValueCase{"NoSection", "Left=1\r\n", "Quillmere", "Left", std::nullopt},
        TValueCase{"NoEqualsSign", "[Quillmere]\r\nLeft\r\n", "Quillmere", "Left", std::nullopt},
        TValueCase{"UnclosedHeader", "[Quillmere\r\nLeft=1\r\n", "Quillmere", "Left", std::nullopt},
        TValueCase{"BlanksInsideBrackets", "[ Quillmere ]\r\nLeft=1\r\n", "Quillmere", "Left", std::nullopt},
        TValueCase{"TextAfterHeader", "[Quillmere] ; mine\r\nLeft=1\r\n", "Quillmere", "Left", "1"},
        TValueCase{"LineFeedsOnly", "[A]\nx=1\n[Quillmere]\nLeft=7", "Quillmere", "Left", "7"},
        TValueCase{"CarriageReturnsOnly", "[Quillmere]\rTop=1\rLeft=7\r", "Quillmere", "Left", "7"},
        TValueCase{"ByteOrderMark", "\xEF\xBB\xBF[Quillmere]\r\nLeft=3\r\n", "Quillmere", "Left", "3"},
        TValueCase{"Empty", "", "Quillmere", "Left", std::nullopt}),
    [](const testing::TestParamInfo<TValueCase>& info) { return std::string(info.param.Name); });

// The section is always "Quillmere". Value is also read back, so it must be text that reading
// returns unchanged: one in matching quotes would come back without them.
struct TSetCase {
    const char* Name;
    const char* Before;
    const char* Key;
    const char* Value;
    const char* After;
};

void PrintTo(const TSetCase& c, std::ostream* out)
{
    *out << c.Name;
}

class IniSetValue : public testing::TestWithParam<TSetCase> {};

TEST_P(IniSetValue, ChangesOnlyWhatItMust)
{
    const TSetCase& c = GetParam();
    TIniText ini(c.Before);
    ini.SetValue("Quillmere", c.Key, c.Value);
    EXPECT_EQ(ini.Text(), c.After);
    EXPECT_EQ(ini.Value("Quillmere", c.Key), c.Value);
}

// A replaced line is rewritten whole, so "  LEFT = 1 " becomes "Left=5". A new key goes after the
// section's last line that is not blank, and its line break is CR LF even where the text uses bare
// line feeds. If the last line had no break, the added key has none either, but a newly added
// section does end with one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSetValue,
    testing::Values(
        TSetCase{"IntoNothing", "", "Left", "5", "[Quillmere]\r\nLeft=5\r\n"},
        TSetCase{"ReplacesTheLineOnly", "; top\r\n[quillmere]\r\n  LEFT = 1 \r\nTop=2\n[B]\r\nLeft=9\r\n", "Left",
                 "5", "; top\r\n[quillmere]\r\nLeft=5\r\nTop=2\n[B]\r\nLeft=9\r\n"},
        TSetCase{"ReplacesTheFirstOfTwo", "[Quillmere]\r\nLeft=1\r\nLeft=2\r\n", "Left", "5",
                 "[Quillmere]\r\nLeft=5\r\nLeft=2\r\n"},
        TSetCase{"AddsAfterTheSectionsLastLine", "[Quillmere]\r\nTop=2\r\n\r\n[B]\r\nx=1\r\n", "Left", "5",
                 "[Quillmere]\r\nTop=2\r\nLeft=5\r\n\r\n[B]\r\nx=1\r\n"},
        TSetCase{"AddsUnderAnEmptySection", "[Quillmere]\n[B]\n", "Left", "5", "[Quillmere]\nLeft=5\r\n[B]\n"},
        TSetCase{"AddsAfterALastLineWithoutBreak", "[Quillmere]\r\nTop=2", "Left", "5",
                 "[Quillmere]\r\nTop=2\r\nLeft=5"},
        TSetCase{"AddsTheSectionAtTheEnd", "[A]\r\nx=1", "Left", "5", "[A]\r\nx=1\r\n[Quillmere]\r\nLeft=5\r\n"},
        TSetCase{"AddsToTheFirstOfTwoSections", "[Quillmere]\r\nTop=1\r\n[Quillmere]\r\nLeft=2\r\n", "Left", "5",
                 "[Quillmere]\r\nTop=1\r\nLeft=5\r\n[Quillmere]\r\nLeft=2\r\n"},
        TSetCase{"KeepsAByteOrderMark", "\xEF\xBB\xBF[Quillmere]\r\nLeft=1\r\n", "Left", "5",
                 "\xEF\xBB\xBF[Quillmere]\r\nLeft=5\r\n"},
        TSetCase{"EmptyValue", "[Quillmere]\r\nFolder=C:\\\r\n", "Folder", "", "[Quillmere]\r\nFolder=\r\n"}),
    [](const testing::TestParamInfo<TSetCase>& info) { return std::string(info.param.Name); });

}  // namespace
