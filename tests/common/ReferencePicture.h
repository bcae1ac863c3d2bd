// A picture the product draws in code, compared pixel by pixel with the one
// kept beside the tests. The kept pictures are text (a palette, then a letter a
// pixel), so that a change to a button's picture shows in review; after a
// deliberate change, QM_UPDATE_PICTURES=1 writes them instead of comparing.
#pragma once
#include "ui/toolkit/Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ReferencePictures {

constexpr char Symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The bitmap's pixels as 0xRRGGBB, row by row from the top.
inline std::vector<unsigned> Pixels(const TBitmap& bitmap)
{
    int step = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    std::vector<unsigned> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* p = row + x * step;
            pixels.push_back(unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0]);
        }
    }
    return pixels;
}

inline std::string ToText(int width, int height, const std::vector<unsigned>& pixels)
{
    std::map<unsigned, char> palette;
    for (unsigned colour : pixels)
        if (!palette.count(colour) && palette.size() < sizeof Symbols - 1)
            palette.emplace(colour, Symbols[palette.size()]);
    std::ostringstream text;
    text << width << ' ' << height << '\n';
    for (const auto& [colour, symbol] : palette) {
        char line[16];
        std::snprintf(line, sizeof line, "%c %06x\n", symbol, colour);
        text << line;
    }
    text << '\n';
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto found = palette.find(pixels[size_t(y * width + x)]);
            text << (found == palette.end() ? '?' : found->second);
        }
        text << '\n';
    }
    return text.str();
}

// Reads a kept picture; false when the file is missing or malformed.
inline bool FromText(const std::string& text, int& width, int& height, std::vector<unsigned>& pixels)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "%d %d", &width, &height) != 2)
        return false;
    std::map<char, unsigned> palette;
    while (std::getline(in, line) && !line.empty()) {
        unsigned colour = 0;
        char symbol = 0;
        if (std::sscanf(line.c_str(), "%c %x", &symbol, &colour) != 2)
            return false;
        palette[symbol] = colour;
    }
    pixels.clear();
    for (int y = 0; y < height; ++y) {
        if (!std::getline(in, line) || int(line.size()) != width)
            return false;
        for (char symbol : line) {
            auto found = palette.find(symbol);
            if (found == palette.end())
                return false;
            pixels.push_back(found->second);
        }
    }
    return true;
}

}  // namespace ReferencePictures

// The kept picture of that name in the test folder's pictures/ (QM_PICTURES).
inline std::string KeptPicture(const std::string& name)
{
    return std::string(QM_PICTURES) + "/" + name + ".txt";
}

// Whether the bitmap is the picture kept in `path`; the first pixel that
// differs is named.
inline ::testing::AssertionResult MatchesReferencePicture(const TBitmap& bitmap, const std::string& path)
{
    using namespace ReferencePictures;
    std::vector<unsigned> drawn = Pixels(bitmap);
    if (const char* update = std::getenv("QM_UPDATE_PICTURES"); update && *update == '1') {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << ToText(bitmap.Width(), bitmap.Height(), drawn);
        return ::testing::AssertionSuccess();
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    int width = 0, height = 0;
    std::vector<unsigned> kept;
    if (!FromText(text.str(), width, height, kept))
        return ::testing::AssertionFailure() << path << " is missing or unreadable (QM_UPDATE_PICTURES=1 writes it)";
    if (width != bitmap.Width() || height != bitmap.Height())
        return ::testing::AssertionFailure() << "drawn " << bitmap.Width() << " x " << bitmap.Height() << ", kept "
                                             << width << " x " << height << " in " << path;
    int differing = 0;
    size_t first = 0;
    for (size_t i = drawn.size(); i-- > 0;)
        if (drawn[i] != kept[i]) {
            ++differing;
            first = i;
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    char colours[48];
    std::snprintf(colours, sizeof colours, "#%06x instead of #%06x", drawn[first], kept[first]);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path << ", the first at ("
                                         << first % size_t(width) << ", " << first / size_t(width) << "): " << colours
                                         << " (after a deliberate change QM_UPDATE_PICTURES=1 rewrites the pictures)";
}
