#include "ui/main/WindowPlacement.h"

TPlacementRect RestoredScreenBounds(const TPlacementRect& normal, const TPlacementRect& work,
                                    const TPlacementRect& monitor, bool toolWindow)
{
    if (toolWindow)
        return normal;
    int dx = work.Left - monitor.Left, dy = work.Top - monitor.Top;
    return TPlacementRect{normal.Left + dx, normal.Top + dy, normal.Right + dx, normal.Bottom + dy};
}
