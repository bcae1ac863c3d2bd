// The bitmap toggle button under Wine: its glyphs on the screen, clicks,
// double clicks and a press dragged away and back.
#include "tests/controls/ControlsForm.h"
#include "ui/controls/BmpButton.h"

#include <string>
#include <vector>

namespace {

constexpr TColor Green = RGB(0, 160, 0), Blue = RGB(0, 0, 200), Yellow = RGB(230, 230, 0);

// A strip of solid glyphs 28 pixels wide and 26 high, one colour each.
void FillStrip(TBitmap& strip, const std::vector<TColor>& glyphs)
{
    strip.SetSize(28 * static_cast<int>(glyphs.size()), 26, pf24bit);
    TBitmapCanvas canvas(strip);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        canvas.Brush.Color = glyphs[i];
        canvas.FillRect(RECT{28 * static_cast<int>(i), 0, 28 * static_cast<int>(i) + 28, 26});
    }
}

class BmpButtonTest : public ControlsForm {
protected:
    // A property toggle as the Audition window sets them up: glyph 0 when down.
    TBmpButton* PropertyToggle(int x, int y)
    {
        auto* button = Place<TBmpButton>(x, y, 32, 32);
        TBitmap strip;
        FillStrip(strip, {Green, Blue});
        button->SetBitmap(strip);
        button->SetGlyphs(2);
        button->SetDisabledGlyph(2);
        button->SetRolloverGlyph(3);
        button->Toggle = true;
        button->SetOnGlyph(0);
        button->SetOffGlyph(1);
        button->SetDown(false);
        button->OnClick = [this, button](TObject* sender) {
            EXPECT_EQ(button, sender);
            Events.push_back(std::string("click ") + (button->Down() ? "down" : "up"));
        };
        button->OnDblClick = [this, button](TObject*) {
            Events.push_back(std::string("double ") + (button->Down() ? "down" : "up"));
        };
        return button;
    }
    // The colour in the middle of a button, as the form shows it.
    TColor Shown(TBmpButton* button)
    {
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_UPDATENOW);
        return Pixel(Form->Handle(), button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    }

    std::vector<std::string> Events;
};

TEST_F(BmpButtonTest, AStripOfTwoGlyphsSizesTheButtonToOneGlyph)
{
    auto* button = PropertyToggle(7, 13);
    Show();
    EXPECT_EQ((std::vector<int>{7, 13, 28, 26}),
              (std::vector<int>{button->Left(), button->Top(), button->Width(), button->Height()}));
    EXPECT_EQ(Blue, Shown(button));
    EXPECT_EQ(Blue, Pixel(Form->Handle(), 7, 13));
    EXPECT_EQ(Blue, Pixel(Form->Handle(), 7 + 27, 13 + 25));
    EXPECT_EQ(clBlack, Pixel(Form->Handle(), 7 + 28, 13));
    // Told its glyphs once more, it keeps its place and its size.
    button->SetGlyphs(2);
    EXPECT_EQ((std::vector<int>{7, 13, 28, 26}),
              (std::vector<int>{button->Left(), button->Top(), button->Width(), button->Height()}));
}

TEST_F(BmpButtonTest, AToggleFlipsOnAClickAndTwiceOnADoubleClick)
{
    auto* button = PropertyToggle(20, 20);
    Show();
    POINT middle = ScreenPoint(Form->Handle(), 34, 33);
    SendClick(middle);
    PumpMessages(50);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(Green, Shown(button));
    EXPECT_EQ((std::vector<std::string>{"click down"}), Events);
    Events.clear();
    Sleep(GetDoubleClickTime() + 50);  // the next click starts a new double click
    DoubleClickIn(Form->Handle(), 34, 33);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ((std::vector<std::string>{"click up", "double down"}), Events);
    EXPECT_EQ(Green, Shown(button));
    EXPECT_FALSE(TBmpButtonModel::ButtonPressed());
    Picture("controls_toggle_down");
}

TEST_F(BmpButtonTest, APressedPointerShowsTheOffGlyphOutsideAndTheOnGlyphInside)
{
    auto* button = PropertyToggle(4, 20);
    Show();
    Pointer(Form->Handle(), 18, 33);
    Pointer(Form->Handle(), 18, 33, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Green, Shown(button));
    EXPECT_TRUE(TBmpButtonModel::ButtonPressed());
    Pointer(Form->Handle(), 60, 33);
    EXPECT_EQ(Blue, Shown(button));
    Pointer(Form->Handle(), -20, 33);  // beyond the form's edge: the button still has the mouse
    EXPECT_EQ(Blue, Shown(button));
    Pointer(Form->Handle(), 32, 46);  // the right and bottom edges count as inside
    EXPECT_EQ(Green, Shown(button));
    Pointer(Form->Handle(), 20, 30, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(TBmpButtonModel::ButtonPressed());
    EXPECT_TRUE(button->Down());
    EXPECT_EQ((std::vector<std::string>{"click down"}), Events);
    // Released away from it, the press changes nothing.
    Sleep(GetDoubleClickTime() + 50);
    Pointer(Form->Handle(), 18, 33, MOUSEEVENTF_LEFTDOWN);
    Pointer(Form->Handle(), 100, 100, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(Green, Shown(button));
    EXPECT_EQ(1u, Events.size());
}

TEST_F(BmpButtonTest, APlainButtonShowsItsOnGlyphOnlyWhilePressed)
{
    auto* button = Place<TBmpButton>(20, 20, 32, 32);
    TBitmap strip;
    FillStrip(strip, {Blue, Green});
    button->SetBitmap(strip);
    button->SetGlyphs(2);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Show();
    EXPECT_EQ(Blue, Shown(button));
    Pointer(Form->Handle(), 30, 30, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Green, Shown(button));
    Pointer(Form->Handle(), 30, 30, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Blue, Shown(button));
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(button->Down());
}

TEST_F(BmpButtonTest, TheGlyphIsStretchedOverALargerButtonAndDisabledShowsItsOwnGlyph)
{
    auto* button = Place<TBmpButton>(20, 20, 32, 32);
    TBitmap strip;
    FillStrip(strip, {Blue, Green, Yellow});
    button->SetBitmap(strip);
    button->SetGlyphs(3);
    button->SetBounds(20, 20, 56, 52);
    Show();
    EXPECT_EQ(Blue, Pixel(Form->Handle(), 20, 20));
    EXPECT_EQ(Blue, Pixel(Form->Handle(), 75, 71));
    button->SetEnabled(false);
    EXPECT_EQ(Yellow, Shown(button));
    Pointer(Form->Handle(), 30, 30, MOUSEEVENTF_LEFTDOWN);
    Pointer(Form->Handle(), 30, 30, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Yellow, Shown(button));
    EXPECT_FALSE(TBmpButtonModel::ButtonPressed());
    Picture("controls_bitmap_button_disabled");
}

}  // namespace
