#include "ui/controls/FuzzyLabelModel.h"

#include "ui/controls/KnobBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fuzzy label that keeps what it was last told to show.
class TShownLabel : public TFuzzyLabelModel {
public:
    std::string Caption, Hint;
    int Shown = 0;

protected:
    void ShowPosition(const std::string& caption, const std::string& hint) override
    {
        Caption = caption;
        Hint = hint;
        ++Shown;
    }
};

const std::vector<std::string> SpeedWords = {"Fastest", "Very Fast", "Faster",    "Fast",   "Medium",
                                              "Slow",    "Slower",    "Very Slow", "Slowest"};

void SetRange(TFuzzyLabelModel& label, int min, int max)
{
    label.SetMax(max);
    label.SetMin(min);
}

TEST(FuzzyLabel, StartsOverZeroToAHundredWithoutWords)
{
    TShownLabel label;
    EXPECT_EQ(0, label.Min());
    EXPECT_EQ(100, label.Max());
    EXPECT_EQ(0, label.Position());
    EXPECT_TRUE(label.Strings().empty());
    EXPECT_EQ("", label.MaxString());
    EXPECT_EQ("", label.MinString());
}

TEST(FuzzyLabel, SpeedLabelSpreadsNineWordsOverOneToTwoHundred)
{
    struct Case {
        int first, last;
        const char* word;
    } cases[] = {
        {1, 4, "Fastest"},   {5, 29, "Very Fast"},  {30, 54, "Faster"}, {55, 79, "Fast"},      {80, 104, "Medium"},
        {105, 129, "Slow"},  {130, 154, "Slower"},  {155, 178, "Very Slow"}, {179, 200, "Slowest"},
    };
    TShownLabel label;
    SetRange(label, 1, 200);
    label.SetStrings(SpeedWords);
    for (const Case& c : cases)
        for (int position = c.first; position <= c.last; ++position) {
            label.SetPosition(position);
            EXPECT_EQ(c.word, label.Caption) << position;
        }
    label.SetPosition(30);
    EXPECT_EQ("Faster", label.Caption);
    EXPECT_EQ("30", label.Hint);
}

TEST(FuzzyLabel, ThreeWordsGiveTheFirstAShortAndTheLastALongStretch)
{
    struct Case {
        int first, last;
        const char* word;
    } cases[] = {{0, 17, "low"}, {18, 67, "middle"}, {68, 100, "high"}};
    TShownLabel label;
    label.SetStrings({"low", "middle", "high"});
    for (const Case& c : cases)
        for (int position = c.first; position <= c.last; ++position) {
            label.SetPosition(position);
            EXPECT_EQ(c.word, label.Caption) << position;
        }
}

TEST(FuzzyLabel, OneWordCoversEveryPosition)
{
    TShownLabel label;
    label.SetStrings({"only"});
    for (int position : {0, 1, 50, 99, 100}) {
        label.SetPosition(position);
        EXPECT_EQ("only", label.Caption) << position;
    }
}

TEST(FuzzyLabel, WithoutWordsOnlyTheEndWordsShow)
{
    TShownLabel label;
    label.SetPosition(50);
    EXPECT_EQ("", label.Caption);
    label.SetMinString("bottom");
    label.SetMaxString("top");
    EXPECT_EQ("", label.Caption);
    label.SetPosition(0);
    EXPECT_EQ("bottom", label.Caption);
    label.SetPosition(100);
    EXPECT_EQ("top", label.Caption);
}

TEST(FuzzyLabel, EndWordsReplaceTheComputedWordAtTheEnds)
{
    TShownLabel label;
    label.SetStrings({"low", "middle", "high"});
    label.SetMinString("stop");
    EXPECT_EQ("stop", label.Caption);
    label.SetPosition(1);
    EXPECT_EQ("low", label.Caption);
    label.SetMaxString("full");
    label.SetPosition(100);
    EXPECT_EQ("full", label.Caption);
}

TEST(FuzzyLabel, NoRangeShowsMaxStringElseMinStringElseTheFirstWord)
{
    TShownLabel label;
    label.SetStrings({"first", "second"});
    label.SetMax(0);
    EXPECT_EQ("first", label.Caption);
    label.SetMinString("min");
    EXPECT_EQ("min", label.Caption);
    label.SetMaxString("max");
    EXPECT_EQ("max", label.Caption);
}

TEST(FuzzyLabel, MaxBelowMinPullsMinDownAndMinAboveMaxStopsAtMax)
{
    TShownLabel label;
    label.SetPosition(60);
    label.SetMin(40);
    label.SetMax(30);
    EXPECT_EQ(30, label.Min());
    EXPECT_EQ(30, label.Max());
    EXPECT_EQ(30, label.Position());
    EXPECT_EQ("30", label.Hint);
    label.SetMax(80);
    label.SetMin(90);
    EXPECT_EQ(80, label.Min());
    EXPECT_EQ(80, label.Max());
    EXPECT_EQ(80, label.Position());
}

TEST(FuzzyLabel, EverySetterShowsThePositionAgain)
{
    TShownLabel label;
    label.SetMin(0);
    label.SetMax(100);
    label.SetPosition(5);
    label.SetStrings({"a"});
    label.SetMinString("b");
    label.SetMaxString("c");
    EXPECT_EQ(6, label.Shown);
    EXPECT_EQ("a", label.Caption);
    EXPECT_EQ("5", label.Hint);
}

TEST(FuzzyLabel, EndWordsKeepAtMost255Characters)
{
    TShownLabel label;
    label.SetMinString(std::string(300, 'x'));
    label.SetMaxString(std::string(256, 'y'));
    EXPECT_EQ(std::string(255, 'x'), label.MinString());
    EXPECT_EQ(std::string(255, 'y'), label.MaxString());
}

TEST(FuzzyLabel, BindingToTheSpeedKnobTakesItsRangeAndPositionAtOnce)
{
    TKnobModel knob;
    knob.SetMax(200);
    knob.SetMin(1);
    knob.SetPosition(30);
    knob.Divider = 7;
    TShownLabel label;
    label.SetStrings(SpeedWords);
    TKnobBinding binding;
    binding.SetUpdateHook([&] { label.KnobChanged(*binding.Knob()); });
    binding.SetKnob(&knob);
    EXPECT_EQ(1, label.Min());
    EXPECT_EQ(200, label.Max());
    EXPECT_EQ("Faster", label.Caption);
    EXPECT_EQ("30", label.Hint);
    knob.SetPosition(190);
    EXPECT_EQ("Slowest", label.Caption);
}

TEST(FuzzyLabel, FollowsAKnobRangeOnEitherSideOfItsOwn)
{
    struct Case {
        int min, max, position;
    } cases[] = {{150, 200, 170}, {-50, -10, -20}, {20, 40, 30}, {-10, 300, 0}};
    for (const Case& c : cases) {
        TKnobModel knob;
        knob.SetMax(c.max);  // refused while below the knob's Min, so set again after it
        knob.SetMin(c.min);
        knob.SetMax(c.max);
        knob.SetPosition(c.position);
        TShownLabel label;
        label.KnobChanged(knob);
        EXPECT_EQ(c.min, label.Min()) << c.min;
        EXPECT_EQ(c.max, label.Max()) << c.min;
        EXPECT_EQ(c.position, label.Position()) << c.min;
    }
}

}  // namespace
