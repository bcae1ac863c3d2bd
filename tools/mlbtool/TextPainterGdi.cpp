// Text drawn by GDI in Arial, as the librarian's grid draws it.
#include <windows.h>

#include <algorithm>

#include "TextPainter.h"

namespace {
HFONT GridFont(bool bold, bool italic)
{
    return CreateFontA(-9, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

class TGdiTextPainter : public TTextPainter {
public:
    TGdiTextPainter() : FDC(CreateCompatibleDC(nullptr)), FBold(GridFont(true, false)), FItalic(GridFont(false, true))
    {
    }
    ~TGdiTextPainter() override
    {
        DeleteObject(FBold);
        DeleteObject(FItalic);
        DeleteDC(FDC);
    }
    TGdiTextPainter(const TGdiTextPainter&) = delete;
    TGdiTextPainter& operator=(const TGdiTextPainter&) = delete;

    bool Valid() const { return FDC && FBold && FItalic; }

    // Draws on a device-independent copy of the clip box and copies it back.
    void PaintText(TRgbImage& image, const TBox& clip, int x, int y, const std::string& text, TTextStyle style,
                 TRgb color) override
    {
        TBox box = image.Clip(clip);
        int w = box.Right - box.Left, h = box.Bottom - box.Top;
        if (w <= 0 || h <= 0)
            return;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return;
        const int stride = (w * 3 + 3) & ~3;
        auto* rows = static_cast<uint8_t*>(bits);
        Copy(image, box, rows, stride, true);
        HGDIOBJ oldBitmap = SelectObject(FDC, bitmap);
        HGDIOBJ oldFont = SelectObject(FDC, style == tsBold ? FBold : FItalic);
        SetBkMode(FDC, TRANSPARENT);
        SetTextColor(FDC, RGB(color.R, color.G, color.B));
        ::TextOutA(FDC, x - box.Left, y - box.Top, text.data(), static_cast<int>(text.size()));
        GdiFlush();
        SelectObject(FDC, oldFont);
        SelectObject(FDC, oldBitmap);
        Copy(image, box, rows, stride, false);
        DeleteObject(bitmap);
    }

private:
    // Between the picture's red-first pixels and the bitmap's blue-first rows.
    static void Copy(TRgbImage& image, const TBox& box, uint8_t* rows, int stride, bool intoBitmap)
    {
        for (int y = box.Top; y < box.Bottom; ++y) {
            uint8_t* in = image.Row(y) + box.Left * 3;
            uint8_t* out = rows + (y - box.Top) * stride;
            for (int x = box.Left; x < box.Right; ++x, in += 3, out += 3) {
                if (intoBitmap) {
                    out[0] = in[2], out[1] = in[1], out[2] = in[0];
                } else {
                    in[0] = out[2], in[1] = out[1], in[2] = out[0];
                }
            }
        }
    }

    HDC FDC;
    HFONT FBold, FItalic;
};
}  // namespace

std::unique_ptr<TTextPainter> CreateTextPainter(std::string& problem)
{
    auto painter = std::make_unique<TGdiTextPainter>();
    if (painter->Valid())
        return painter;
    problem = "cannot create the Arial font";
    return nullptr;
}
