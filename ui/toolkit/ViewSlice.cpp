#include "ui/toolkit/ViewSlice.h"

#include <algorithm>

TViewSlice SliceInView(int top, int height, int viewTop, int viewHeight)
{
    // In 64 bits: a control near the end of the range may end beyond it.
    long long first = std::max<long long>(top, viewTop);
    long long last = std::min<long long>(static_cast<long long>(top) + height, static_cast<long long>(viewTop) + viewHeight);
    if (last <= first)
        return TViewSlice{};
    return TViewSlice{static_cast<int>(first - viewTop), static_cast<int>(last - first), static_cast<int>(first - top)};
}

int PositionShowing(int position, int viewHeight, int top, int bottom)
{
    if (bottom - top > viewHeight)
        return top;
    if (top < position)
        return top;
    if (bottom > position + viewHeight)
        return bottom - viewHeight;
    return position;
}
