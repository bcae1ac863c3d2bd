// Where an image goes in a box when its proportions are kept: the image
// viewer and the import preview fit their images the same way.
#pragma once

struct TImageRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The image of imageWidth by imageHeight pixels scaled to fill the box of
// boxWidth by boxHeight along one side, its proportions kept, and centred.
// Sizes are rounded to the nearest pixel, halves to the even one; the offsets
// are half the space left, cut toward zero. An image side below 1 counts as 1.
TImageRect FitImage(int boxWidth, int boxHeight, int imageWidth, int imageHeight);
