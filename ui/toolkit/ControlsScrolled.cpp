// Windowed controls inside a scroll box: each window covers only the part of
// its control in view, so that no window coordinate or size leaves the range
// Windows keeps, however tall the content. A control's window is made when
// the control first comes into view, so that a page of thousands of controls
// costs windows only for what is seen; a control out of view keeps its
// window, with no height: it holds the focus if it had it, and nothing
// paints it or lays it out again while the view moves.
#include "ui/toolkit/Controls.h"

#include "ui/toolkit/ViewSlice.h"

bool TWinControl::ChildView(int& top, int& height)
{
    if (!InScrolledView())
        return false;
    top = FSliceTop;
    height = FPlaced.bottom - FPlaced.top;
    return true;
}

bool TWinControl::InScrolledView()
{
    int top = 0, height = 0;
    return FParent && FParent->ChildView(top, height);
}

RECT TWinControl::WindowInView(int& sliceTop)
{
    int viewTop = 0, viewHeight = 0;
    FParent->ChildView(viewTop, viewHeight);
    TViewSlice slice = SliceInView(FTop, FHeight, viewTop, viewHeight);
    sliceTop = slice.Top;
    return RECT{FLeft, slice.WindowTop, FLeft + FWidth, slice.WindowTop + slice.Height};
}

bool TWinControl::WindowWanted()
{
    if (!InScrolledView())
        return true;
    int sliceTop = 0;
    RECT placed = WindowInView(sliceTop);
    return placed.bottom > placed.top;
}

bool TWinControl::ShowsNothing()
{
    return FPlaced.bottom == FPlaced.top && InScrolledView();
}

void TWinControl::PlaceWindow()
{
    if (!InScrolledView())
        return;
    if (!FHandle) {
        // Made in its place in view; its children follow as they come into view.
        if (FParent->HandleAllocated() && WindowWanted())
            HandleNeeded();
        return;
    }
    int sliceTop = 0;
    RECT placed = WindowInView(sliceTop);
    if (EqualRect(&placed, &FPlaced) && sliceTop == FSliceTop)
        return;
    int shift = FSliceTop - sliceTop;
    FPlaced = placed;
    FSliceTop = sliceTop;
    FSettingBounds = true;
    SetWindowPos(FHandle, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FSettingBounds = false;
    // What the window still shows moves with the rows; the rows that come
    // into view are painted.
    if (shift != 0)
        ScrollWindowEx(FHandle, 0, shift, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    PlaceChildWindows();
}

void TWinControl::PlaceChildWindows()
{
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child))
            win->PlaceWindow();
}
