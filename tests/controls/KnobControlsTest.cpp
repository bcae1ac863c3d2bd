// The knob, the knob label and edit and the fuzzy label under Wine, driven by
// the user's mouse and keys.
#include "tests/controls/ControlsForm.h"
#include "ui/controls/BmpButton.h"
#include "ui/controls/FuzzyLabel.h"
#include "ui/controls/Knob.h"
#include "ui/controls/KnobEdit.h"
#include "ui/controls/KnobLabel.h"
#include "ui/controls/UserLocale.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TColor FaceBack = RGB(40, 40, 40), FaceDisc = RGB(96, 96, 96), Lime = RGB(0, 255, 0);

// A knob face: a light disc on a dark square.
void DrawFace(TImage& image, int size)
{
    image.Picture.SetSize(size, size, pf24bit);
    TBitmapCanvas canvas(image.Picture);
    canvas.Brush.Color = FaceBack;
    canvas.FillRect(RECT{0, 0, size, size});
    canvas.Pen.Color = FaceDisc;
    canvas.Brush.Color = FaceDisc;
    canvas.Ellipse(1, 1, size - 1, size - 1);
}

std::string Decimal(const std::string& text)
{
    std::string local = text;
    std::replace(local.begin(), local.end(), '.', UserDecimalSeparator());
    return local;
}

class KnobControlsTest : public ControlsForm {
protected:
    void SetUp() override
    {
        ControlsForm::SetUp();
        Face = Place<TImage>(0, 0, 16, 16);
        Face->Hide();
        DrawFace(*Face, 16);
        Face32 = Place<TImage>(0, 0, 32, 32);
        Face32->Hide();
        DrawFace(*Face32, 32);
    }

    // A property knob as the Audition window sets them up: 0..100 in steps of 0.01.
    TKnob* PropertyKnob(int x, int y, int position, int granularity = 1)
    {
        auto* knob = Place<TKnob>(x, y, 16, 16);
        knob->SetCenterX(8);
        knob->SetCenterY(8);
        knob->SetRadius(4);
        knob->SetDotSize(2);
        knob->SetMax(100);
        knob->Divider = 100;
        knob->Granularity = granularity;
        knob->SetPosition(position);
        knob->SetImage(Face);
        return knob;
    }
    TKnob* SpeedKnob(int x, int y)
    {
        auto* knob = Place<TKnob>(x, y, 32, 32);
        knob->Hint = "Adjust Audition speed";
        knob->SetMin(1);
        knob->SetMax(200);
        knob->SetPosition(30);
        knob->SetCenterX(17);
        knob->SetCenterY(15);
        knob->SetRadius(9);
        knob->SetDotSize(4);
        knob->SetImage(Face32);
        return knob;
    }
    TKnobEdit* EditFor(TKnob* knob, int x, int y)
    {
        auto* edit = Place<TKnobEdit>(x, y, 25, 20);
        edit->SetKnob(knob);
        return edit;
    }
    // How many pixels of the knob's dot show a colour.
    int DotPixels(TKnob* knob, TColor color)
    {
        const TPixelRect dot = knob->DotRect();
        TWindowCanvas screen(knob->Handle());
        int count = 0;
        for (int y = dot.Top; y < dot.Bottom; ++y)
            for (int x = dot.Left; x < dot.Right; ++x)
                count += GetPixel(screen.Handle(), x, y) == color ? 1 : 0;
        return count;
    }
    // Pixels of an edit's text that are red, and that are dark, left and right of its middle.
    struct TInk {
        int Red = 0, DarkLeft = 0, DarkRight = 0;
    };
    TInk Ink(TEdit* edit)
    {
        RedrawWindow(edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        TInk ink;
        RECT r;
        GetClientRect(edit->Handle(), &r);
        TWindowCanvas screen(edit->Handle());
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) {
                TColor c = GetPixel(screen.Handle(), x, y);
                if (GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100)
                    ++ink.Red;
                else if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100)
                    ++(x < r.right / 2 ? ink.DarkLeft : ink.DarkRight);
            }
        return ink;
    }
    void ClickInto(TEdit* edit)
    {
        SendClickIn(edit->Handle(), 20, 10);
        PumpMessages(50);
        ASSERT_EQ(edit->Handle(), GetFocus());
        SendKeyPress(VK_END, {VK_CONTROL});  // the end of the text, past a wrapped line
        PumpMessages(30);
    }
    static void Backspaces(int count)
    {
        for (int i = 0; i < count; ++i)
            PressKey(VK_BACK);
    }

    TImage* Face = nullptr;
    TImage* Face32 = nullptr;
};

TEST_F(KnobControlsTest, AKnobIsAPanelWithADisabledPaintBoxTheSizeOfItsFace)
{
    auto* knob = PropertyKnob(20, 20, 0);
    auto* other = PropertyKnob(50, 20, 100);
    Show();
    EXPECT_EQ(crSizeWE, knob->Cursor);
    EXPECT_EQ(16, knob->Width());
    EXPECT_EQ(16, knob->Height());
    TPaintBox* box = knob->PaintBox();
    EXPECT_EQ(knob, box->Parent());
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ((std::vector<int>{0, 0, 16, 16}), (std::vector<int>{box->Left(), box->Top(), box->Width(), box->Height()}));
    // Both show the one hidden face, each with its dot, red while idle.
    EXPECT_EQ(FaceBack, Pixel(knob->Handle(), 0, 0));
    EXPECT_EQ(FaceDisc, Pixel(other->Handle(), 8, 3));
    EXPECT_GT(DotPixels(knob, clRed), 0);
    EXPECT_GT(DotPixels(other, clRed), 0);
    auto dotX = [](TKnob* k) { return (k->DotRect().Left + k->DotRect().Right) / 2; };
    EXPECT_LT(dotX(knob), 8);   // lower left at Min
    EXPECT_GT(dotX(other), 8);  // lower right at Max
    // A larger face resizes the paint box, and the knob with it while AutoSize holds.
    knob->SetImage(Face32);
    EXPECT_EQ(32, knob->Width());
    knob->SetAutoSize(false);
    knob->SetImage(Face);
    EXPECT_EQ(16, box->Width());
    EXPECT_EQ(32, knob->Width());
    knob->SetAutoSize(true);
    EXPECT_EQ(16, knob->Width());
    // Without a face picture the paint box covers the knob, at any size.
    auto* bare = Place<TKnob>(90, 20, 24, 18);
    bare->SetBounds(90, 20, 40, 30);
    TPaintBox* bareBox = bare->PaintBox();
    EXPECT_EQ((std::vector<int>{0, 0, 40, 30}),
              (std::vector<int>{bareBox->Left(), bareBox->Top(), bareBox->Width(), bareBox->Height()}));
}

TEST_F(KnobControlsTest, DraggingTurnsTheKnobAndTheBoundControlsFollowInBindingOrder)
{
    auto* knob = PropertyKnob(20, 20, 33);
    auto* first = EditFor(knob, 40, 18);
    auto* second = EditFor(knob, 70, 18);
    auto* label = Place<TKnobLabel>(100, 22, 40, 14);
    TFont white = label->Font();
    white.Color = clWhite;
    label->SetFont(white);
    label->SetKnob(knob);
    std::vector<std::string> log;
    knob->OnChange = [&](TObject* sender) {
        EXPECT_EQ(knob, sender);
        log.push_back("change " + std::to_string(knob->Position()));
    };
    first->OnChange = [&](TObject*) { log.push_back("first " + first->Text()); };
    second->OnChange = [&](TObject*) { log.push_back("second " + second->Text()); };
    Show();
    EXPECT_EQ(Decimal("0.33"), first->Text());
    EXPECT_EQ(Decimal("0.33"), label->Caption());

    Pointer(knob->Handle(), 8, 8);
    Pointer(knob->Handle(), 8, 8, MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(knob->Dragging());
    EXPECT_GT(DotPixels(knob, Lime), 0);
    EXPECT_EQ(0, DotPixels(knob, clRed));
    for (int x : {12, 16, 24, 28})  // the last two beyond the knob's edge
        Pointer(knob->Handle(), x, 9);
    EXPECT_EQ(53, knob->Position());
    Pointer(knob->Handle(), 28, 9, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(knob->Dragging());
    EXPECT_EQ(crDefault, Screen->Cursor());
    EXPECT_GT(DotPixels(knob, clRed), 0);

    EXPECT_EQ(Decimal("0.53"), first->Text());
    EXPECT_EQ(Decimal("0.53"), second->Text());
    EXPECT_EQ(1, SendMessageA(second->Handle(), EM_GETLINECOUNT, 0, 0));  // the value fits the box
    EXPECT_EQ(Decimal("0.53"), label->Caption());
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(0u, log.size() % 3);
    for (size_t i = 0; i < log.size(); i += 3) {
        EXPECT_EQ(0u, log[i].rfind("change ", 0)) << log[i];
        EXPECT_EQ(0u, log[i + 1].rfind("first ", 0)) << log[i + 1];
        EXPECT_EQ(0u, log[i + 2].rfind("second ", 0)) << log[i + 2];
    }
    EXPECT_EQ("second " + Decimal("0.53"), log.back());
    Picture("controls_knob_with_edits");
}

TEST_F(KnobControlsTest, AMostlyVerticalDragStepsByGranularityWithTheVerticalCursor)
{
    auto* knob = PropertyKnob(20, 40, 0, -5);
    Show();
    Pointer(knob->Handle(), 8, 8);
    Pointer(knob->Handle(), 8, 8, MOUSEEVENTF_LEFTDOWN);
    Pointer(knob->Handle(), 13, -2);  // 10 up, 5 right
    EXPECT_EQ(50, knob->Position());
    EXPECT_EQ(crSizeNS, Screen->Cursor());
    EXPECT_EQ(CursorHandle(crSizeNS), GetCursor());
    Pointer(knob->Handle(), 18, -8);  // 6 up, 5 right: the horizontal movement counts
    EXPECT_EQ(75, knob->Position());
    EXPECT_EQ(crSizeWE, Screen->Cursor());
    Pointer(knob->Handle(), 18, -8, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(crDefault, Screen->Cursor());
}

TEST_F(KnobControlsTest, ArrowKeysTurnAClickedKnobAndOtherKeysReachItsKeyEvent)
{
    auto* knob = PropertyKnob(20, 20, 99);
    std::vector<WORD> keys;
    knob->OnKeyDown = [&](TObject*, WORD& key, int) { keys.push_back(key); };
    Show();
    SendClickIn(knob->Handle(), 8, 8);
    PumpMessages(50);
    ASSERT_EQ(knob->Handle(), GetFocus());
    EXPECT_EQ(99, knob->Position());
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(100, knob->Position());
    PressKey(VK_DOWN);
    EXPECT_EQ(99, knob->Position());
    PressKey(VK_LEFT);
    EXPECT_EQ(99, knob->Position());
    EXPECT_EQ((std::vector<WORD>{VK_LEFT}), keys);
}

TEST_F(KnobControlsTest, ADisabledKnobDrawsAGreyDotAndStaysPut)
{
    auto* knob = SpeedKnob(20, 20);
    Show();
    knob->SetEnabled(false);
    PumpMessages(50);
    const TPixelRect dot = knob->DotRect();
    const int middle = (dot.Top + dot.Bottom) / 2;
    EXPECT_EQ(clSilver, Pixel(knob->Handle(), (dot.Left + dot.Right) / 2, middle));
    EXPECT_EQ(clGray, Pixel(knob->Handle(), dot.Left, middle));
    EXPECT_EQ(0, DotPixels(knob, clRed));
    Picture("controls_knob_disabled");
    Pointer(knob->Handle(), 16, 16);
    Pointer(knob->Handle(), 16, 16, MOUSEEVENTF_LEFTDOWN);
    Pointer(knob->Handle(), 30, 16);
    Pointer(knob->Handle(), 30, 16, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(30, knob->Position());
    EXPECT_FALSE(knob->Dragging());
    knob->SetEnabled(true);
    PumpMessages(50);
    EXPECT_EQ(clRed, Pixel(knob->Handle(), (dot.Left + dot.Right) / 2, middle));
    EXPECT_EQ(clBlack, Pixel(knob->Handle(), dot.Left, middle));
}

TEST_F(KnobControlsTest, EditShowsTheKnobRightAlignedInAMultiLineBox)
{
    auto* knob = PropertyKnob(20, 20, 33);
    auto* edit = EditFor(knob, 40, 18);
    edit->SetBounds(40, 18, 60, 20);
    Show();
    LONG style = GetWindowLongA(edit->Handle(), GWL_STYLE);
    EXPECT_EQ(ES_RIGHT | ES_MULTILINE, style & (ES_RIGHT | ES_MULTILINE));
    TInk ink = Ink(edit);
    EXPECT_EQ(0, ink.Red);
    EXPECT_EQ(0, ink.DarkLeft);
    EXPECT_GT(ink.DarkRight, 0);
}

TEST_F(KnobControlsTest, TypingShowsRedAndEnterHandsTheNumberToTheKnob)
{
    auto* knob = PropertyKnob(20, 20, 33);
    auto* edit = EditFor(knob, 40, 18);
    auto* other = EditFor(knob, 70, 18);
    Show();
    ClickInto(edit);
    Backspaces(4);
    TypeText("0.125");
    EXPECT_EQ(clRed, edit->Font().Color);
    EXPECT_GT(Ink(edit).Red, 0);
    EXPECT_EQ(33, knob->Position());
    Picture("controls_knob_edit_typed");
    PressKey(VK_RETURN);
    EXPECT_EQ(12, knob->Position());  // 12.5 goes to the even neighbour
    EXPECT_EQ(Decimal("0.12"), edit->Text());
    EXPECT_EQ(Decimal("0.12"), other->Text());
    EXPECT_EQ(clBlack, edit->Font().Color);
    EXPECT_EQ(0, Ink(edit).Red);
    EXPECT_EQ(edit->Handle(), GetFocus());
}

TEST_F(KnobControlsTest, EnterWithNoNumberRestoresTheColourAndLeavesTheKnob)
{
    auto* knob = PropertyKnob(20, 20, 33);
    auto* edit = EditFor(knob, 40, 18);
    Show();
    ClickInto(edit);
    TypeText("x");
    EXPECT_EQ(clRed, edit->Font().Color);
    PressKey(VK_RETURN);
    EXPECT_EQ(clBlack, edit->Font().Color);
    EXPECT_EQ(33, knob->Position());
    EXPECT_EQ(Decimal("0.33") + "x", edit->Text());  // no line break either
}

TEST_F(KnobControlsTest, LeavingWithNoNumberKeepsTheTextRedAndWithANumberAcceptsIt)
{
    auto* knob = PropertyKnob(20, 20, 33);
    auto* edit = EditFor(knob, 40, 18);
    auto* other = EditFor(knob, 70, 18);
    Show();
    ClickInto(edit);
    TypeText("x");
    ClickInto(other);
    EXPECT_EQ(clRed, edit->Font().Color);
    EXPECT_GT(Ink(edit).Red, 0);
    EXPECT_EQ(33, knob->Position());
    ClickInto(edit);
    Backspaces(5);
    TypeText("0.5");
    PressKey(VK_TAB);  // to the next edit
    EXPECT_EQ(other->Handle(), GetFocus());
    EXPECT_EQ(50, knob->Position());
    EXPECT_EQ(Decimal("0.5"), edit->Text());
    EXPECT_EQ(clBlack, edit->Font().Color);
}

TEST_F(KnobControlsTest, EscapeInAnEditLeavesTheWindowsAroundIt)
{
    auto* group = Place<TGroupBox>(10, 10, 181, 80);
    group->SetCaption("Settings");
    auto* knob = Place<TKnob>(55, 34, 16, 16, group);
    knob->SetImage(Face);
    auto* edit = Place<TKnobEdit>(75, 32, 25, 20, group);
    edit->SetKnob(knob);
    Show();
    HWND groupWindow = group->Handle(), editWindow = edit->Handle();
    ClickInto(edit);
    PressKey(VK_ESCAPE);
    PumpMessages(50);
    EXPECT_TRUE(IsWindow(groupWindow));
    EXPECT_TRUE(IsWindowVisible(editWindow));
    EXPECT_EQ(editWindow, GetFocus());
}

// The separator is the one of the user's regional settings, both ways.
TEST_F(KnobControlsTest, EditReadsAndWritesTheUsersDecimalSeparator)
{
    char saved[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, sizeof saved);
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    auto* knob = PropertyKnob(20, 20, 33);
    auto* edit = EditFor(knob, 40, 18);
    auto* label = Place<TKnobLabel>(70, 22, 40, 14);
    label->SetKnob(knob);
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    Show();
    EXPECT_EQ("0,33", edit->Text());
    EXPECT_EQ("0,33", label->Caption());
    ClickInto(edit);
    Backspaces(4);
    TypeText("0,5");
    PressKey(VK_RETURN);
    EXPECT_EQ(50, knob->Position());
    EXPECT_EQ("0,5", label->Caption());
}

std::string TipText(TForm& form, TControl* control)
{
    char text[80] = {};
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = control->Parent()->Handle();
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    SendMessageA(form.HintWindow(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

TEST_F(KnobControlsTest, SpeedLabelNamesThePositionInWordsAndItsHintGivesTheNumber)
{
    auto* knob = SpeedKnob(20, 20);
    auto* label = Place<TFuzzyLabel>(60, 30, 80, 14);
    TFont font = label->Font();
    font.Color = clWhite;
    label->SetFont(font);
    label->SetStrings({"Fastest", "Very Fast", "Faster", "Fast", "Medium", "Slow", "Slower", "Very Slow", "Slowest"});
    label->SetKnob(knob);
    Show();
    EXPECT_EQ(1, label->Min());
    EXPECT_EQ(200, label->Max());
    EXPECT_EQ("Faster", label->Caption());
    EXPECT_EQ("30", TipText(*Form, label));
    Picture("controls_speed_knob");
    Pointer(knob->Handle(), 16, 16);
    Pointer(knob->Handle(), 16, 16, MOUSEEVENTF_LEFTDOWN);
    Pointer(knob->Handle(), -10, 17);  // 26 to the left
    Pointer(knob->Handle(), -10, 17, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(4, knob->Position());
    EXPECT_EQ("Fastest", label->Caption());
    EXPECT_EQ("4", TipText(*Form, label));
    PressKey(VK_UP);
    EXPECT_EQ("Very Fast", label->Caption());
    EXPECT_EQ("5", TipText(*Form, label));
}

// The settings rows of the Audition window: every designed value fits its
// edit on one line.
TEST_F(KnobControlsTest, SettingsRowsShowTheDesignedValuesOnOneLineEach)
{
    struct TRow {
        int Max, Divider, Start, End;
        const char* StartText;
        const char* EndText;
    };
    const TRow rows[] = {{100, 100, 0, 100, "0", "1"},  {100, 100, 0, 100, "0", "1"}, {100, 100, 0, 100, "0", "1"},
                         {100, 100, 100, 0, "1", "0"},  {200, 100, 100, 200, "1", "2"}, {255, 1, 0, 255, "0", "255"},
                         {255, 1, 0, 255, "0", "255"}, {255, 1, 0, 255, "0", "255"}};
    Form->SetClientSize(300, 240);
    auto* group = Place<TGroupBox>(4, 4, 181, 230);
    group->SetCaption("Settings");
    TFont white = group->Font();
    white.Color = clWhite;
    group->SetFont(white);
    std::vector<TKnobEdit*> edits;
    int y = 34;
    for (const TRow& row : rows) {
        auto* start = Place<TKnob>(55, y, 16, 16, group);
        auto* end = Place<TKnob>(145, y, 16, 16, group);
        for (TKnob* knob : {start, end}) {
            knob->SetCenterX(8);
            knob->SetCenterY(8);
            knob->SetRadius(4);
            knob->SetDotSize(2);
            knob->SetMax(row.Max);
            knob->Divider = row.Divider;
            knob->SetImage(Face);
        }
        start->SetPosition(row.Start);
        end->SetPosition(row.End);
        auto* startEdit = Place<TKnobEdit>(75, y - 2, 25, 20, group);
        startEdit->SetKnob(start);
        auto* endEdit = Place<TKnobEdit>(117, y - 2, 25, 20, group);
        endEdit->SetKnob(end);
        for (TKnobEdit* edit : {startEdit, endEdit})
            edit->SetFont(TFont{});
        EXPECT_EQ(row.StartText, startEdit->Text());
        EXPECT_EQ(row.EndText, endEdit->Text());
        edits.insert(edits.end(), {startEdit, endEdit});
        y += 24;
    }
    TBitmap strip;
    strip.SetSize(56, 26, pf24bit);
    {
        TBitmapCanvas canvas(strip);
        canvas.Brush.Color = RGB(0, 160, 0);
        canvas.FillRect(RECT{0, 0, 28, 26});
        canvas.Brush.Color = RGB(70, 70, 70);
        canvas.FillRect(RECT{28, 0, 56, 26});
    }
    for (int i = 0; i < 4; ++i) {
        auto* toggle = Place<TBmpButton>(190 + 28 * (i % 3), 10 + 30 * (i / 3), 32, 32);
        toggle->SetBitmap(strip);
        toggle->SetGlyphs(2);
        toggle->Toggle = true;
        toggle->SetOnGlyph(0);
        toggle->SetOffGlyph(1);
        toggle->SetDown(i == 1);
        EXPECT_EQ(28, toggle->Width());
    }
    Show();
    for (TKnobEdit* edit : edits) {
        EXPECT_EQ(1, SendMessageA(edit->Handle(), EM_GETLINECOUNT, 0, 0)) << edit->Text();
        EXPECT_EQ(0, SendMessageA(edit->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0)) << edit->Text();
    }
    Picture("controls_audition_settings_rows");
}

}  // namespace
