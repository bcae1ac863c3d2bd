// The about box's product picture, drawn in code: four material balls in the
// librarian's grid of thumbnails with a quill laid across them.
#pragma once
#include <cstdint>
#include <vector>

constexpr int ProductPictureWidth = 120;
constexpr int ProductPictureHeight = 123;

// Pixels as 0x00RRGGBB, rows of ProductPictureWidth, top row first.
std::vector<uint32_t> RenderProductPicture();
