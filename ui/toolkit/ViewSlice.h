// The rules of a scrolled view without windows: which part of a control its
// window shows, and the scroll position that brings rows into view. Window
// coordinates and sizes are kept well inside 16 bits this way, however tall
// the content.
#pragma once

// The part of a control that meets a view: the control's own rows
// [Top, Top + Height) are shown by a window at WindowTop of the view's window.
// Height 0: the control is out of view.
struct TViewSlice {
    int WindowTop = 0;
    int Height = 0;
    int Top = 0;
    bool operator==(const TViewSlice&) const = default;
};

// top and height: the control in its parent's coordinates; the view shows the
// parent's rows [viewTop, viewTop + viewHeight).
TViewSlice SliceInView(int top, int height, int viewTop, int viewHeight);

// The position nearest to `position` whose view of `viewHeight` rows shows the
// rows [top, bottom), or their top when they are taller than the view.
int PositionShowing(int position, int viewHeight, int top, int bottom);
