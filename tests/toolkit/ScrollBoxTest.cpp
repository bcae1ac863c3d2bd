// The scroll box's scroll bar: shown only while the children are taller than
// the view, and every change of the client area reported; content far taller
// than a window can be, its windows kept to the view.
#include "tests/common/UserInput.h"

#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool HasScrollBar(HWND hwnd)
{
    return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

// A form whose client area of 200 x 100 is a scroll box.
class ScrollBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(50, 50, 300, 300);
        form.SetClientSize(200, 100);
        box = new TScrollBox(&form);
        box->SetParent(&form);
        box->SetAlign(alClient);
    }
    // A control of the form placed in a parent.
    template <typename T>
    T* Place(TWinControl* parent, int top, int width, int height)
    {
        auto* control = new T(&form);
        control->SetParent(parent);
        control->SetBounds(0, top, width, height);
        return control;
    }

    TForm form{nullptr};
    TScrollBox* box = nullptr;
};

TEST_F(ScrollBoxTest, TheScrollBarShowsOnlyWhileTheContentIsTallerThanTheView)
{
    auto* content = Place<TPanel>(box, 0, 150, 60);
    std::vector<int> widths;
    box->OnResize = [&](TObject*) { widths.push_back(box->ClientWidth()); };
    form.ShowForm();
    EXPECT_FALSE(HasScrollBar(box->Handle()));
    EXPECT_EQ(200, box->ClientWidth());

    widths.clear();
    content->SetHeight(300);
    EXPECT_TRUE(HasScrollBar(box->Handle()));
    int narrower = 200 - GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(narrower, box->ClientWidth());
    EXPECT_EQ(std::vector<int>{narrower}, widths);

    widths.clear();
    content->SetHeight(100);  // exactly the view
    EXPECT_FALSE(HasScrollBar(box->Handle()));
    EXPECT_EQ(std::vector<int>{200}, widths);
    EXPECT_EQ(0, content->Top());
}

// The colour of a row of the tall controls below: every row its own.
COLORREF RowColour(int y)
{
    return RGB(y % 251, y / 251 % 251, 40 + y / (251 * 251));
}

// A control whose every row has a colour of its own; it records where presses land.
class TRows : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<POINT> Presses;

protected:
    void Paint(TCanvas& canvas) override
    {
        RECT clip;
        GetClipBox(canvas.Handle(), &clip);
        for (int y = clip.top; y < clip.bottom; ++y) {
            canvas.Brush = TBrush{static_cast<TColor>(RowColour(y)), bsSolid};
            canvas.FillRect(RECT{clip.left, y, clip.right, y + 1});
        }
    }
    void MouseDown(TMouseButton button, int shift, int x, int y) override
    {
        Presses.push_back(POINT{x, y});
        TWinControl::MouseDown(button, shift, x, y);
    }
};

int WindowHeight(TWinControl* c)
{
    RECT r;
    GetWindowRect(c->Handle(), &r);
    return r.bottom - r.top;
}

TEST_F(ScrollBoxTest, ContentFarTallerThanAWindowShowsEachRowAtItsPlaceAndTakesClicksThere)
{
    // A panel as tall as three controls of 40,000 rows each.
    auto* content = Place<TPanel>(box, 0, 180, 120000);
    std::vector<TRows*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(Place<TRows>(content, 40000 * i, 180, 40000));
    form.ShowForm();
    const int view = box->ClientHeight();
    EXPECT_EQ(120000, box->ContentHeight());
    EXPECT_EQ(120000, content->Height());

    box->ScrollTo(70000);
    EXPECT_EQ(70000, box->Position());
    RECT shown;
    GetWindowRect(box->Handle(), &shown);
    shown.bottom = shown.top + view;
    for (TWinControl* c : std::vector<TWinControl*>{content, rows[0], rows[1], rows[2]}) {
        RECT r;
        GetWindowRect(c->Handle(), &r);
        EXPECT_GE(r.top, shown.top);
        EXPECT_LE(r.bottom, shown.bottom);
    }
    EXPECT_EQ(view, WindowHeight(rows[1]));
    EXPECT_EQ(30000, rows[1]->SliceTop());
    EXPECT_EQ(0, WindowHeight(rows[0]));  // out of view
    EXPECT_EQ(0, WindowHeight(rows[2]));
    EXPECT_EQ(40000, rows[1]->Top());

    UpdateWindow(form.Handle());
    RedrawWindow(box->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(box->Handle());
    EXPECT_EQ(RowColour(30050), GetPixel(dc, 10, 50));
    ReleaseDC(box->Handle(), dc);

    SetForegroundWindow(form.Handle());
    SendClick(box->ClientToScreen(POINT{10, 50}));
    PumpMessages(60);
    ASSERT_EQ(1u, rows[1]->Presses.size());
    EXPECT_EQ(30050, rows[1]->Presses[0].y);
    EXPECT_EQ(rows[1]->ClientToScreen(POINT{10, 30050}).y, box->ClientToScreen(POINT{10, 50}).y);

    // Across the boundary of two controls, in steps whose pictures are
    // partly moved and partly painted: each row stays at its place.
    rows[1]->SetFocus();
    struct TStep {
        std::vector<int> Positions;  // scrolled through before the view paints
        std::vector<std::pair<int, COLORREF>> Rows;  // view row, colour
    } steps[] = {
        {{79990}, {{0, RowColour(39990)}, {9, RowColour(39999)}, {10, RowColour(0)}, {50, RowColour(40)}}},
        {{80005}, {{0, RowColour(5)}, {50, RowColour(55)}}},
        {{79995}, {{0, RowColour(39995)}, {5, RowColour(0)}, {60, RowColour(55)}}},
        {{79980, 79987, 79991}, {{0, RowColour(39991)}, {8, RowColour(39999)}, {9, RowColour(0)}, {70, RowColour(61)}}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Positions.back());
        for (int position : step.Positions)
            box->ScrollTo(position);
        RedrawWindow(box->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        dc = GetDC(box->Handle());
        for (auto [y, colour] : step.Rows)
            EXPECT_EQ(colour, GetPixel(dc, 10, y)) << "view row " << y;
        ReleaseDC(box->Handle(), dc);
    }

    // A control out of view keeps the focus.
    box->ScrollTo(0);
    EXPECT_EQ(0, WindowHeight(rows[1]));
    EXPECT_EQ(rows[1]->Handle(), GetFocus());

    // Brought into view: as little as shows the rectangle.
    box->ScrollInView(rows[2], RECT{0, 39000, 10, 39010});
    EXPECT_EQ(80000 + 39010 - view, box->Position());
    box->ScrollInView(rows[0], RECT{0, 100, 10, 110});
    EXPECT_EQ(100, box->Position());
}

TEST_F(ScrollBoxTest, ABurstOfWheelNotchesShowsEveryRowAtItsPlaceBeforeAnythingElseIsPainted)
{
    auto* rows = Place<TRows>(box, 0, 180, 40000);
    form.ShowForm();
    SetForegroundWindow(form.Handle());
    rows->SetFocus();
    UpdateWindow(form.Handle());
    SendMouseMove(box->ClientToScreen(POINT{10, 50}));
    for (int i = 0; i < 5; ++i)
        SendWheel(-1);
    // Only the input: no painting the thread would do once it is idle.
    const int end = 5 * 3 * box->ScrollStep;
    for (DWORD start = GetTickCount(); box->Position() < end && GetTickCount() - start < 2000;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT))
            DispatchMessageA(&msg);
        Sleep(1);
    }
    ASSERT_EQ(end, box->Position());
    HDC dc = GetDC(box->Handle());
    for (int y : {0, 30, 60, 99})
        EXPECT_EQ(RowColour(end + y), GetPixel(dc, 10, y)) << "view row " << y;
    ReleaseDC(box->Handle(), dc);
}

}  // namespace
