// Whole-pixel points, sizes and rectangles that the controls' rules hand to
// the windowed controls, in the control's own coordinates.
#pragma once

struct TPixelPoint {
    int X = 0, Y = 0;
    bool operator==(const TPixelPoint&) const = default;
};

struct TPixelSize {
    int Width = 0, Height = 0;
    bool operator==(const TPixelSize&) const = default;
};

// Right and bottom lie just outside, as the canvas takes rectangles.
struct TPixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TPixelRect&) const = default;
};
