// Reduces a captured picture to 5:6:5 pixels by area averaging: what turns the
// photograph of the host's preview window into a library material's thumbnail.
#pragma once
#include <cstddef>
#include <cstdint>

class TTfLibMaterial;

// A picture in memory as a device-independent bitmap holds it: rows `Stride`
// bytes apart starting with the top row (a negative stride walks a bottom-up
// bitmap); each pixel blue, green, red and, at 4 bytes a pixel, one unused byte.
struct TBgrPicture {
    const uint8_t* TopRow;
    int Width;
    int Height;
    ptrdiff_t Stride;
    int BytesPerPixel;  // 3 or 4
};

// The largest picture side either function takes, which keeps every sum exact.
constexpr int MaxReductionSide = 65536;

// Maps the whole source onto width x height pixels written to `target`, rows of
// `width` pixels, top row first. Each pixel is the mean of the source area it
// covers, a partly covered source pixel counting by the covered fraction. The
// mean is rounded to the nearest 8-bit value and packed by Pack565, so a flat
// colour comes out exactly as Pack565 of that colour.
// Throws std::invalid_argument for an empty or oversized picture or target.
void ReducePicture(const TBgrPicture& source, uint16_t* target, int width, int height);

// The material's thumbnail, FImage, from the whole source picture.
void ReduceToThumbnail(const TBgrPicture& source, TTfLibMaterial& material);
