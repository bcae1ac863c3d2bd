#include "ui/controls/BmpButtonModel.h"

#include <gtest/gtest.h>

namespace {

// A button that counts what it was asked to redo.
class TCountedButton : public TBmpButtonModel {
public:
    int Resized = 0, Repainted = 0;

protected:
    void GlyphsChanged() override { ++Resized; }
    void GlyphChanged() override { ++Repainted; }
};

// A two-glyph toggle as the Audition window's property toggles are set up:
// a 56 × 26 strip, glyph 0 when down, glyph 1 when up.
struct TToggleFixture {
    TToggleFixture()
    {
        Button.SetStripSize(56, 26);
        Button.SetGlyphs(2);
        Button.Toggle = true;
        Button.SetOnGlyph(0);
        Button.SetOffGlyph(1);
        Button.SetDown(false);
    }
    ~TToggleFixture() { Button.PointerUp(); }
    // A single click as the toolkit reports it: press, release, click.
    void Click()
    {
        Button.PointerDown();
        Button.PointerUp();
        Button.FlipOnClick();
    }
    TCountedButton Button;
};

TEST(BmpButton, StartsWithTheDesignedDefaults)
{
    TBmpButtonModel button;
    EXPECT_EQ(1, button.Glyphs());
    EXPECT_EQ(0, button.State());
    EXPECT_EQ(1, button.OnGlyph());
    EXPECT_EQ(0, button.OffGlyph());
    EXPECT_EQ(2, button.DisabledGlyph());
    EXPECT_EQ(3, button.RolloverGlyph());
    EXPECT_FALSE(button.Toggle);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(std::nullopt, button.GlyphSize());
    EXPECT_EQ(std::nullopt, button.GlyphRect(true));
}

TEST(BmpButton, AStripOfTwoGlyphsSizesTheButtonToOneGlyph)
{
    TCountedButton button;
    button.SetStripSize(56, 26);
    button.SetGlyphs(2);
    EXPECT_EQ((TPixelSize{28, 26}), button.GlyphSize());
    EXPECT_EQ(1, button.Resized);
}

TEST(BmpButton, GlyphsOfZeroOrLessAreIgnored)
{
    TCountedButton button;
    button.SetGlyphs(2);
    button.SetGlyphs(0);
    button.SetGlyphs(-3);
    EXPECT_EQ(2, button.Glyphs());
    EXPECT_EQ(1, button.Resized);
}

TEST(BmpButton, StateIsCutToTheLastGlyphButHasNoLowerLimit)
{
    struct Case {
        int assigned, stored;
    } cases[] = {{5, 1}, {2, 1}, {1, 1}, {0, 0}, {-1, -1}};
    for (const Case& c : cases) {
        TCountedButton button;
        button.SetGlyphs(2);
        button.SetState(c.assigned);
        EXPECT_EQ(c.stored, button.State()) << c.assigned;
        EXPECT_EQ(c.stored != 0 ? 1 : 0, button.Repainted) << c.assigned;
    }
}

TEST(BmpButton, GlyphIndexesAreStoredWithoutChangingTheShownGlyph)
{
    TCountedButton button;
    button.SetGlyphs(4);
    button.SetOnGlyph(3);
    button.SetOffGlyph(2);
    button.SetDisabledGlyph(1);
    button.SetRolloverGlyph(0);
    EXPECT_EQ(0, button.State());
    EXPECT_EQ(4, button.Repainted);
    EXPECT_EQ(3, button.OnGlyph());
    EXPECT_EQ(2, button.OffGlyph());
    EXPECT_EQ(1, button.DisabledGlyph());
    EXPECT_EQ(0, button.RolloverGlyph());
}

TEST(BmpButton, PaintsTheShownGlyphsColumnsOrTheDisabledOnes)
{
    TToggleFixture f;
    EXPECT_EQ((TPixelRect{28, 0, 56, 26}), f.Button.GlyphRect(true));
    f.Button.SetDown(true);
    EXPECT_EQ((TPixelRect{0, 0, 28, 26}), f.Button.GlyphRect(true));
    // Glyph 2 of a two-glyph strip lies past its end.
    EXPECT_EQ((TPixelRect{56, 0, 84, 26}), f.Button.GlyphRect(false));
}

TEST(BmpButton, DownChoosesTheOnOrOffGlyph)
{
    TToggleFixture f;
    EXPECT_EQ(1, f.Button.State());
    f.Button.SetDown(true);
    EXPECT_TRUE(f.Button.Down());
    EXPECT_EQ(0, f.Button.State());
    f.Button.SetDown(false);
    EXPECT_EQ(1, f.Button.State());
}

TEST(BmpButton, APressedPointerShowsTheOffGlyphOutsideAndTheOnGlyphInside)
{
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true},   {28, 26, true},  {14, 13, true}, {-1, 5, false},
                 {5, -1, false}, {29, 5, false},  {5, 27, false}};
    TToggleFixture f;
    f.Button.PointerDown();
    EXPECT_TRUE(TBmpButtonModel::ButtonPressed());
    for (const Case& c : cases) {
        f.Button.PointerMove(c.x, c.y, 28, 26);
        EXPECT_EQ(c.inside ? 0 : 1, f.Button.State()) << c.x << "," << c.y;
    }
    f.Button.PointerUp();
    EXPECT_FALSE(TBmpButtonModel::ButtonPressed());
}

TEST(BmpButton, MovesWithoutAPressChangeNothing)
{
    TToggleFixture f;
    f.Button.SetDown(true);
    f.Button.PointerMove(-10, -10, 28, 26);
    EXPECT_EQ(0, f.Button.State());
}

TEST(BmpButton, APlainButtonShowsTheOnGlyphOnlyWhilePressed)
{
    for (bool releasedInside : {true, false}) {
        TBmpButtonModel button;
        button.SetStripSize(56, 26);
        button.SetGlyphs(2);
        button.PointerDown();
        EXPECT_EQ(1, button.State());
        button.PointerMove(releasedInside ? 5 : 50, 5, 28, 26);
        button.PointerUp();
        EXPECT_EQ(0, button.State());
        button.FlipOnClick();
        EXPECT_FALSE(button.Down());
    }
}

TEST(BmpButton, AToggleFlipsOnEveryClick)
{
    TToggleFixture f;
    f.Click();
    EXPECT_TRUE(f.Button.Down());
    EXPECT_EQ(0, f.Button.State());
    f.Click();
    EXPECT_FALSE(f.Button.Down());
    EXPECT_EQ(1, f.Button.State());
}

// The second press of a double click reports the double click before its own
// press handling, and its release reports no click.
TEST(BmpButton, ADoubleClickFlipsTwiceAndShowsTheStateItEndsIn)
{
    for (bool startDown : {false, true}) {
        TToggleFixture f;
        f.Button.SetDown(startDown);
        f.Click();
        f.Button.FlipOnClick();
        f.Button.PointerDown();
        f.Button.PointerUp();
        EXPECT_EQ(startDown, f.Button.Down());
        EXPECT_EQ(startDown ? 0 : 1, f.Button.State()) << startDown;
    }
}

TEST(BmpButton, AToggleReleasedOutsideKeepsItsStateAndShowsIt)
{
    TToggleFixture f;
    f.Button.SetDown(true);
    f.Button.PointerDown();
    f.Button.PointerMove(40, 5, 28, 26);
    EXPECT_EQ(1, f.Button.State());
    f.Button.PointerUp();
    EXPECT_TRUE(f.Button.Down());
    EXPECT_EQ(0, f.Button.State());
}

TEST(BmpButton, APressIsSharedByEveryBitmapButton)
{
    TToggleFixture pressed, other;
    pressed.Button.PointerDown();
    other.Button.PointerMove(5, 5, 28, 26);
    EXPECT_EQ(0, other.Button.State());
    pressed.Button.PointerUp();
    other.Button.PointerMove(50, 5, 28, 26);
    EXPECT_EQ(0, other.Button.State());
}

}  // namespace
