// The scroll box's scroll bar: shown only while the children are taller than
// the view, and every change of the client area reported.
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool HasScrollBar(HWND hwnd)
{
    return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

TEST(ScrollBox, TheScrollBarShowsOnlyWhileTheContentIsTallerThanTheView)
{
    TForm form(nullptr);
    form.SetBounds(50, 50, 300, 300);
    form.SetClientSize(200, 100);
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetAlign(alClient);
    auto* content = new TPanel(&form);
    content->SetParent(box);
    content->SetBounds(0, 0, 150, 60);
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

}  // namespace
