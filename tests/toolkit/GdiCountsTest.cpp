// The toolkit's own counts of what it holds: each kind of GDI object and
// device context counted while it lives and no longer, a form that is made,
// painted, typed into and destroyed leaving every count where it was, and a
// leak that shows.
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/GdiObjects.h"
#include "ui/toolkit/StdCtrls.h"

#include "tests/common/ToolkitCounts.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A visible window of the system's own, for the contexts to borrow.
HWND SystemWindow()
{
    static HWND window = CreateWindowA("STATIC", "counts", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr,
                                       nullptr, nullptr);
    return window;
}

struct TKindCase {
    const char* Name;
    int TGdiCounts::*Count;
    // Makes one object of the kind, held by what it returns.
    std::function<std::shared_ptr<void>()> Make;
};

void PrintTo(const TKindCase& c, std::ostream* out)
{
    *out << c.Name;
}

template <typename T>
std::shared_ptr<void> Held(T object)
{
    return std::make_shared<T>(std::move(object));
}

template <typename T, typename... TArgs>
std::shared_ptr<void> Made(TArgs... args)
{
    return std::make_shared<T>(args...);
}

class GdiKind : public testing::TestWithParam<TKindCase> {};

TEST_P(GdiKind, IsCountedWhileItLivesAndNoLonger)
{
    const TKindCase& c = GetParam();
    TGdiCounts before = LiveGdiCounts();
    {
        std::shared_ptr<void> object = c.Make();
        TGdiCounts during = LiveGdiCounts();
        EXPECT_EQ(before.*c.Count + 1, during.*c.Count);
        during.*c.Count -= 1;
        EXPECT_EQ(before, during) << "only the kind itself is counted";
    }
    EXPECT_EQ(before, LiveGdiCounts());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GdiKind,
    testing::Values(
        TKindCase{"Pen", &TGdiCounts::Pens, [] { return Held(MakeSolidPen(1, clRed)); }},
        TKindCase{"Brush", &TGdiCounts::Brushes, [] { return Held(MakeSolidBrush(clRed)); }},
        TKindCase{"Font", &TGdiCounts::Fonts,
                  [] {
                      LOGFONTA font = {};
                      font.lfHeight = -12;
                      return Held(MakeFont(font));
                  }},
        TKindCase{"Bitmap", &TGdiCounts::Bitmaps, [] { return Made<TBitmap>(4, 4, pf32bit); }},
        TKindCase{"CompatibleBitmap", &TGdiCounts::Bitmaps,
                  [] {
                      TWindowDC window(SystemWindow());
                      return Held(MakeCompatibleBitmap(window.Handle(), 4, 4));
                  }},
        TKindCase{"MemoryDC", &TGdiCounts::MemoryDCs, [] { return Held(MakeMemoryDC(nullptr)); }},
        TKindCase{"WindowDC", &TGdiCounts::BorrowedDCs,
                  [] { return Made<TWindowDC>(SystemWindow()); }},
        TKindCase{"PaintDC", &TGdiCounts::BorrowedDCs,
                  [] {
                      InvalidateRect(SystemWindow(), nullptr, FALSE);
                      return Made<TPaintDC>(SystemWindow());
                  }},
        TKindCase{"WindowCanvas", &TGdiCounts::BorrowedDCs,
                  [] { return Made<TWindowCanvas>(SystemWindow()); }}),
    [](const testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

TEST(GdiCounts, AMovedObjectIsCountedOnceAndAFailedOneNotAtAll)
{
    TGdiCounts before = LiveGdiCounts();
    TOwnedBrush first = MakeSolidBrush(clBlue);
    TOwnedBrush second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(before.Brushes + 1, LiveGdiCounts().Brushes);
    second = MakeSolidBrush(clRed);  // the blue one is deleted
    EXPECT_EQ(before.Brushes + 1, LiveGdiCounts().Brushes);
    second.Reset();
    EXPECT_EQ(before, LiveGdiCounts());
    // No context from a window that is gone, or from none.
    HWND gone = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    TWindowCanvas fromGone(gone), fromNone(nullptr);
    EXPECT_FALSE(fromGone.Valid());
    EXPECT_FALSE(fromNone.Valid());
    EXPECT_EQ(before, LiveGdiCounts());
}

TEST(GdiCounts, AHeldWindowContextIsNoLongerOwnedOnceItsWindowGoesAndIsForgottenUncounted)
{
    TGdiCounts before = LiveGdiCounts();
    HWND window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TWindowDC held(window);
    ASSERT_NE(nullptr, held.Handle());
    EXPECT_TRUE(held.StillOwned());
    EXPECT_EQ(window, held.Window());
    DestroyWindow(window);
    // The system takes the context back and may give it to the next window.
    HWND next = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        TWindowDC other(next);
        EXPECT_FALSE(held.StillOwned());
        held.Abandon();
        EXPECT_EQ(nullptr, held.Handle());
        EXPECT_TRUE(other.StillOwned());
        EXPECT_EQ(before.BorrowedDCs + 1, LiveGdiCounts().BorrowedDCs);
    }
    EXPECT_EQ(before, LiveGdiCounts());
    DestroyWindow(next);
}

TEST(GdiCounts, ACanvasKeepsThePenItDrawsWithAndFreesEveryBrushAtOnce)
{
    TBitmap bitmap(20, 20, pf24bit);
    TFont().Handle();  // the text's font, which the cache keeps
    TGdiCounts before = LiveGdiCounts();
    {
        TBitmapCanvas canvas(bitmap);
        TGdiCounts drawing = LiveGdiCounts();
        EXPECT_EQ(before.MemoryDCs + 1, drawing.MemoryDCs);
        canvas.Pen = TPen{clBlue, 2};
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 5);
        drawing.Pens += 1;
        EXPECT_EQ(drawing, LiveGdiCounts());
        canvas.LineTo(9, 1);
        canvas.Pen.Color = clRed;  // another pen takes the place of the first
        canvas.LineTo(9, 9);
        canvas.Brush = TBrush{clYellow, bsSolid};
        canvas.Rectangle(1, 1, 8, 8);
        canvas.Ellipse(2, 2, 9, 9);
        canvas.FillRect(RECT{0, 0, 3, 3});
        canvas.TextOut(0, 0, "Aa");
        EXPECT_EQ(drawing, LiveGdiCounts());
    }
    EXPECT_EQ(before, LiveGdiCounts());
}

TEST(GdiCounts, AFontIsMadeOnceForEachLookAndKeptInTheCache)
{
    TFont font;
    font.Name = "Liberation Serif";
    font.Height = 23;  // a look no other test asks for
    int fonts = LiveGdiCounts().Fonts;
    HFONT handle = font.Handle();
    EXPECT_EQ(fonts + 1, LiveGdiCounts().Fonts);
    EXPECT_EQ(handle, font.Handle());
    font.Color = clRed;  // the colour is no part of the GDI font
    EXPECT_EQ(handle, font.Handle());
    EXPECT_EQ(fonts + 1, LiveGdiCounts().Fonts);
}

// A form with one of most kinds of control, painting with pens, brushes,
// text and a picture; `leak`, when given, is handed a brush at each paint.
class TBusyForm : public TForm {
public:
    explicit TBusyForm(std::vector<std::unique_ptr<TOwnedBrush>>* leak = nullptr) : TForm(nullptr)
    {
        SetBounds(40, 40, 320, 240);
        SetCaption("Busy");
        auto* panel = PlaceControl<TPanel>(this, this, 0, 0, 320, 120);
        auto* box = PlaceControl<TPaintBox>(this, panel, 4, 4, 150, 100);
        box->OnPaint = [leak](TObject*, TCanvas& canvas) {
            canvas.Pen = TPen{clNavy, 2};
            canvas.MoveTo(0, 0);
            canvas.LineTo(100, 60);
            canvas.Brush = TBrush{clYellow, bsSolid};
            canvas.Rectangle(10, 10, 60, 50);
            canvas.Brush.Style = bsClear;
            canvas.Ellipse(20, 20, 90, 80);
            canvas.Font.Style = fsBold;
            canvas.TextOut(4, 70, "Quillmere");
            TBitmap picture(8, 8, pf16bit);
            canvas.StretchDraw(RECT{100, 0, 140, 40}, picture);
            if (leak)
                leak->push_back(std::make_unique<TOwnedBrush>(MakeSolidBrush(clRed)));
        };
        auto* image = PlaceControl<TImage>(this, panel, 160, 4, 32, 32);
        image->Picture.SetSize(32, 32, pf24bit);
        PlaceControl<TLabel>(this, this, 4, 124, 100, 16)->SetCaption("A label");
        Edit = PlaceControl<TEdit>(this, this, 110, 124, 100, 22);
        PlaceControl<TBitBtn>(this, this, 220, 124, 80, 25)->SetKind(bkOK);
        auto* list = PlaceControl<TCheckListBox>(this, this, 4, 150, 150, 60);
        list->Add("Wood");
        list->Add("Stone");
        PlaceControl<TComboBox>(this, this, 160, 160, 140, 100)->Add("Page 1");
    }
    TEdit* Edit;
};

// The form made, shown, painted, typed into and destroyed.
void UseBusyForm(std::vector<std::unique_ptr<TOwnedBrush>>* leak = nullptr)
{
    auto form = std::make_unique<TBusyForm>(leak);
    form->ShowForm();
    UpdateWindow(form->Handle());
    ClickIn(form->Edit->Handle(), 10, 10);
    TypeText("oak");
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
}

TEST(GdiCounts, PaintingHoldsTheWindowsContextAndABufferOnlyWhileItPaints)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 200, 120);
    auto* box = PlaceControl<TPaintBox>(&form, &form, 0, 0, 200, 100);
    std::vector<TToolkitCounts> during;
    box->OnPaint = [&](TObject*, TCanvas&) { during.push_back(ToolkitCounts()); };
    form.ShowForm();
    UpdateWindow(form.Handle());
    TToolkitCounts before = ToolkitCounts();
    during.clear();
    InvalidateRect(form.Handle(), nullptr, FALSE);
    UpdateWindow(form.Handle());
    ASSERT_EQ(1u, during.size());
    TToolkitCounts expected = before;
    expected.Gdi.BorrowedDCs += 1;  // BeginPaint
    expected.Gdi.MemoryDCs += 1;    // the buffer against flicker
    expected.Gdi.Bitmaps += 1;
    EXPECT_EQ(expected, during[0]);
    EXPECT_EQ(before, ToolkitCounts());
}

TEST(GdiCounts, AFormMadePaintedAndDestroyedLeavesEveryCountWhereItWas)
{
    TToolkitCounts start = ToolkitCounts();
    UseBusyForm();
    // The first use may add fonts to the shared cache, and nothing else.
    TToolkitCounts afterFirst = ToolkitCounts();
    TToolkitCounts withoutFonts = afterFirst;
    withoutFonts.Gdi.Fonts = start.Gdi.Fonts;
    EXPECT_EQ(start, withoutFonts);
    for (int i = 0; i < 3; ++i) {
        UseBusyForm();
        EXPECT_EQ(afterFirst, ToolkitCounts()) << "after use " << i + 2;
    }
}

TEST(GdiCounts, AFormThatLeaksIsSeen)
{
    UseBusyForm();
    TToolkitCounts before = ToolkitCounts();
    std::vector<std::unique_ptr<TOwnedBrush>> leaked;
    UseBusyForm(&leaked);
    ASSERT_FALSE(leaked.empty());
    TToolkitCounts after = ToolkitCounts();
    EXPECT_NE(before, after);
    EXPECT_EQ(before.Gdi.Brushes + static_cast<int>(leaked.size()), after.Gdi.Brushes);
    auto forgotten = std::make_unique<TBusyForm>();  // a form nobody destroys
    forgotten->ShowForm();
    EXPECT_GT(ToolkitCounts().Windows, after.Windows);

    forgotten.reset();
    leaked.clear();
    EXPECT_EQ(before, ToolkitCounts());
}

}  // namespace
