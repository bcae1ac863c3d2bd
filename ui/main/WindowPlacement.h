// The screen bounds a maximized or minimized window returns to, from the
// placement Windows keeps for it.
#pragma once

struct TPlacementRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TPlacementRect&) const = default;
};

// A placement's restored bounds are in workspace coordinates, those of the
// work area of the window's monitor (a taskbar on the top or the left of the
// screen moves their origin), except for tool windows, whose placement is in
// screen coordinates. `work` and `monitor` are in screen coordinates.
TPlacementRect RestoredScreenBounds(const TPlacementRect& normal, const TPlacementRect& work,
                                    const TPlacementRect& monitor, bool toolWindow);
