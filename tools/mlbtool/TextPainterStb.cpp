// Text from TrueType files through stb_truetype, for systems without Arial:
// Liberation Sans has Arial's metrics.
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "TextPainter.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace {
constexpr float EmPixels = 9;  // the grid font's character height

const char* const BoldFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
const char* const ItalicFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
};

class TFace {
public:
    template <size_t N>
    bool Load(const char* const (&files)[N])
    {
        for (const char* file : files) {
            std::ifstream in(file, std::ios::binary);
            FData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!FData.empty() && stbtt_InitFont(&FInfo, FData.data(), stbtt_GetFontOffsetForIndex(FData.data(), 0)))
                break;
            FData.clear();
        }
        if (FData.empty())
            return false;
        FScale = stbtt_ScaleForMappingEmToPixels(&FInfo, EmPixels);
        int ascent, descent, lineGap;
        stbtt_GetFontVMetrics(&FInfo, &ascent, &descent, &lineGap);
        FAscent = static_cast<int>(std::lround(ascent * FScale));
        return true;
    }

    void Paint(TRgbImage& image, const TBox& clip, int x, int y, const std::string& text, TRgb color) const
    {
        TBox box = image.Clip(clip);
        int baseline = y + FAscent;
        std::vector<unsigned char> glyph;
        for (unsigned char c : text) {
            int advance, bearing, x0, y0, x1, y1;
            stbtt_GetCodepointHMetrics(&FInfo, c, &advance, &bearing);
            stbtt_GetCodepointBitmapBox(&FInfo, c, FScale, FScale, &x0, &y0, &x1, &y1);
            int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                glyph.assign(static_cast<size_t>(w * h), 0);
                stbtt_MakeCodepointBitmap(&FInfo, glyph.data(), w, h, w, FScale, FScale, c);
                for (int gy = 0; gy < h; ++gy)
                    for (int gx = 0; gx < w; ++gx) {
                        int px = x + x0 + gx, py = baseline + y0 + gy;
                        if (px >= box.Left && px < box.Right && py >= box.Top && py < box.Bottom)
                            image.Blend(px, py, color, glyph[static_cast<size_t>(gy * w + gx)]);
                    }
            }
            // Whole pixels per character, as the system's text drawing places them.
            x += static_cast<int>(std::lround(advance * FScale));
        }
    }

private:
    std::vector<unsigned char> FData;
    stbtt_fontinfo FInfo{};
    float FScale = 1;
    int FAscent = 0;
};

class TStbTextPainter : public TTextPainter {
public:
    bool Load() { return FBold.Load(BoldFiles) && FItalic.Load(ItalicFiles); }
    void PaintText(TRgbImage& image, const TBox& clip, int x, int y, const std::string& text, TTextStyle style,
                 TRgb color) override
    {
        (style == tsBold ? FBold : FItalic).Paint(image, clip, x, y, text, color);
    }

private:
    TFace FBold, FItalic;
};
}  // namespace

std::unique_ptr<TTextPainter> CreateTextPainter(std::string& problem)
{
    auto painter = std::make_unique<TStbTextPainter>();
    if (painter->Load())
        return painter;
    problem = "no Liberation Sans or DejaVu Sans font file found (package fonts-liberation)";
    return nullptr;
}
