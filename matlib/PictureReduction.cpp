#include "matlib/PictureReduction.h"

#include "matlib/LibMaterial.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// How much of one source pixel a target pixel covers along one axis.
struct TCoverage {
    int Source;
    uint32_t Weight;
};

// For each of `targetSize` pixels, the source pixels it covers and by how much.
// Distances are counted in 1/targetSize of a source pixel: target pixel i spans
// [i * sourceSize, (i + 1) * sourceSize) and source pixel s spans
// [s * targetSize, (s + 1) * targetSize), so the weights of a target pixel are
// whole numbers that add up to sourceSize.
std::vector<std::vector<TCoverage>> AxisCoverage(int sourceSize, int targetSize)
{
    std::vector<std::vector<TCoverage>> cover(targetSize);
    const int64_t s = sourceSize, t = targetSize;
    for (int64_t i = 0; i < t; ++i) {
        const int64_t begin = i * s, end = (i + 1) * s;
        for (int64_t src = begin / t; src * t < end; ++src) {
            const int64_t overlap = std::min(end, (src + 1) * t) - std::max(begin, src * t);
            cover[i].push_back({static_cast<int>(src), static_cast<uint32_t>(overlap)});
        }
    }
    return cover;
}

// sum / total to the nearest whole number. Where halves go cannot show: a
// half never lies just below a 5:6:5 level, whose lowest 8-bit value is even.
uint8_t RoundedMean(uint64_t sum, uint64_t total)
{
    return static_cast<uint8_t>((2 * sum + total) / (2 * total));
}

bool ValidSide(int side)
{
    return side > 0 && side <= MaxReductionSide;
}

}  // namespace

void ReducePicture(const TBgrPicture& source, uint16_t* target, int width, int height)
{
    if (!source.TopRow || !ValidSide(source.Width) || !ValidSide(source.Height) || !ValidSide(width) ||
        !ValidSide(height) || (source.BytesPerPixel != 3 && source.BytesPerPixel != 4))
        throw std::invalid_argument("picture cannot be reduced");
    const auto columns = AxisCoverage(source.Width, width);
    const auto rows = AxisCoverage(source.Height, height);
    const uint64_t total = static_cast<uint64_t>(source.Width) * source.Height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint64_t blue = 0, green = 0, red = 0;
            for (const TCoverage& row : rows[y]) {
                const uint8_t* line = source.TopRow + row.Source * source.Stride;
                for (const TCoverage& column : columns[x]) {
                    const uint8_t* pixel = line + column.Source * source.BytesPerPixel;
                    const uint64_t weight = static_cast<uint64_t>(row.Weight) * column.Weight;
                    blue += pixel[0] * weight;
                    green += pixel[1] * weight;
                    red += pixel[2] * weight;
                }
            }
            target[static_cast<size_t>(y) * width + x] =
                Pack565(RoundedMean(red, total), RoundedMean(green, total), RoundedMean(blue, total));
        }
}

void ReduceToThumbnail(const TBgrPicture& source, TTfLibMaterial& material)
{
    ReducePicture(source, material.FImage.data(), ThumbSize, ThumbSize);
}
