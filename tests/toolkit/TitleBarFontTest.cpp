// The symbol font of the title bars' buttons is installed where the windows
// run: without it Wine draws minimize, maximize and close as "0 1 r".
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(TitleBar, TheButtonsSymbolFontIsInstalled)
{
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_STREQ("Marlett", face);
}

}  // namespace
