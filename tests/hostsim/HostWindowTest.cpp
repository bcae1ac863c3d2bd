// The host stand-in's windows as the module meets them: the Material Preview
// Window found by its client size among the main view's descendants, its two
// layouts, its settling after a change, and the material editor changing the
// host's active material.
#include "hostsim/HostWindow.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct TSearch {
    int Width, Height;
    std::vector<HWND> Found;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<TSearch*>(param);
    RECT r;
    if (GetClientRect(hwnd, &r) && r.right == search->Width && r.bottom == search->Height)
        search->Found.push_back(hwnd);
    return TRUE;
}

// Every descendant of the main view whose client area has the given size.
std::vector<HWND> Descendants(HWND parent, int width, int height)
{
    TSearch search{width, height, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The module's photograph: a 76 x 74 block from the preview's client area.
std::vector<uint8_t> Photograph(HWND preview, int top)
{
    const int w = 76, h = 74;
    HDC dc = GetDC(preview);
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, dc, 2, top, SRCCOPY);
    GdiFlush();
    const size_t stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + stride * h);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(preview, dc);
    return pixels;
}

class HostWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        FPresets = MaterialPresets();
        hsim_MakeActive(&FPresets[0].Material);
        FHost.QuitOnDestroy = false;
        FHost.Create(SW_SHOWNOACTIVATE);
        PumpMessages(150);
    }

    // The host's menus, chosen from the keyboard by their mnemonics.
    void ChoosePreview(WORD item) { SendMenuChoice(FHost.MainView(), {'P', item}); }
    void ChooseNoActiveMaterial() { SendMenuChoice(FHost.MainView(), {'M', 'N'}); }
    static void Press(HWND button)
    {
        RECT r;
        GetClientRect(button, &r);
        SendClickIn(button, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    std::vector<uint8_t> Settled(int top = 14)
    {
        PumpMessages(TPreviewWindow::FinalPassDelay * 4);
        return Photograph(FHost.Preview().Handle(), top);
    }
    HsimMaterial Active()
    {
        HsimMaterial m = {};
        EXPECT_EQ(1, hsim_ReadMaterial(hsim_GetActive(), &m));
        return m;
    }

    std::vector<TMaterialPreset> FPresets;
    THostWindow FHost{true};
};

TEST_F(HostWindowTest, PreviewIsTheOneNestedDescendantOfItsSizeInEachLayout)
{
    HWND main = FHost.MainView();
    std::vector<HWND> titled = Descendants(main, 80, 90);
    ASSERT_EQ(1u, titled.size());
    EXPECT_EQ(FHost.Preview().Handle(), titled[0]);
    EXPECT_NE(main, GetParent(titled[0]));
    EXPECT_EQ(main, GetParent(GetParent(titled[0])));
    EXPECT_TRUE(Descendants(main, 80, 78).empty());

    ChoosePreview('C');
    EXPECT_TRUE(Descendants(main, 80, 90).empty());
    std::vector<HWND> compact = Descendants(main, 80, 78);
    ASSERT_EQ(1u, compact.size());
    EXPECT_EQ(titled[0], compact[0]);

    ChoosePreview('M');  // closes it
    EXPECT_FALSE(FHost.Preview().IsOpen());
    EXPECT_TRUE(Descendants(main, 80, 78).empty());
    ChoosePreview('T');
    ChoosePreview('M');
    EXPECT_EQ(1u, Descendants(main, 80, 90).size());
}

TEST_F(HostWindowTest, PhotographRightAfterChangeDiffersFromSettledOne)
{
    HWND preview = FHost.Preview().Handle();
    const std::vector<uint8_t> before = Settled();
    hsim_MakeActive(&FPresets[1].Material);
    const std::vector<uint8_t> atOnce = Photograph(preview, 14);
    PumpMessages(5);
    const std::vector<uint8_t> early = Photograph(preview, 14);
    const std::vector<uint8_t> settled = Settled();
    EXPECT_NE(atOnce, settled);
    EXPECT_NE(early, settled);
    EXPECT_NE(before, settled);
    EXPECT_EQ(settled, Settled());
}

TEST_F(HostWindowTest, CompactLayoutSettlesTooAndNoActiveMaterialIsPlainDark)
{
    ChoosePreview('C');
    const std::vector<uint8_t> first = Settled(2);
    hsim_MakeActive(&FPresets[3].Material);
    PumpMessages(5);
    EXPECT_NE(first, Photograph(FHost.Preview().Handle(), 2));
    EXPECT_EQ(Settled(2), Settled(2));

    ChooseNoActiveMaterial();
    EXPECT_EQ(0u, hsim_GetActive());
    const std::vector<uint8_t> dark = Settled(2);
    for (size_t i = 0; i < 76 * 3; ++i) {
        EXPECT_EQ(dark[i % 3], dark[i]);
        EXPECT_LT(dark[i], 40);
    }
}

TEST_F(HostWindowTest, EditorChangesTheActiveMaterialThroughTheHostModel)
{
    TMaterialEditor& editor = FHost.Editor();
    SendKeyTo(editor.PresetList(), VK_HOME);
    SendKeyTo(editor.PresetList(), VK_DOWN);
    SendKeyTo(editor.PresetList(), VK_DOWN);
    Press(editor.MakeActiveButton());
    const HsimMaterial made = Active();
    EXPECT_EQ(0, std::memcmp(&FPresets[2].Material, &made, sizeof made));

    const auto& fields = EditorFields();
    size_t shading = 0, red = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].Label == "Shading")
            shading = i;
        if (fields[i].Label == "Red")
            red = i;
    }
    HWND combo = editor.FieldControl(shading);
    SendKeyTo(combo, VK_HOME);
    EXPECT_EQ(tsxSHADE_FLAT, Active().ShadingType);

    SetWindowTextA(editor.FieldControl(red), "17");
    Press(editor.ApplyButton());
    EXPECT_EQ(17, Active().Color[0]);
    SetWindowTextA(editor.FieldControl(red), "not a number");
    Press(editor.ApplyButton());
    PumpMessages(20);
    EXPECT_EQ(17, Active().Color[0]);
    char shown[16] = {};
    GetWindowTextA(editor.FieldControl(red), shown, sizeof shown);
    EXPECT_STREQ("17", shown);

    Press(editor.NoActiveButton());
    EXPECT_EQ(0u, hsim_GetActive());
}

// What the librarian does when the user clicks a thumbnail: a material of its
// own, changed through the host functions, made the host's active material.
void ApplyAsTheLibrarianDoes()
{
    tsxMATERIAL own = 0;
    tsxMaterialCreate(&own);
    const uint8_t green[4] = {10, 240, 20, 0};
    tsxMaterialSetColor(own, green);
    tsxMaterialSetIor(own, 1.5f);
    tsxMaterialSetActive(own);
    tsxMaterialDestroy(own);
}

std::string Text(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(HostWindowTest, ThePresetBoxIsEmptyOnceTheActiveMaterialIsNoPresetAnyMore)
{
    TMaterialEditor& editor = FHost.Editor();
    HWND presets = editor.PresetList();
    EXPECT_EQ(0, SendMessageA(presets, CB_GETCURSEL, 0, 0));  // the host starts with the first
    ApplyAsTheLibrarianDoes();
    PumpMessages(50);
    EXPECT_EQ(CB_ERR, SendMessageA(presets, CB_GETCURSEL, 0, 0));
    char shown[64] = {};
    GetWindowTextA(presets, shown, sizeof shown);
    EXPECT_STREQ("", shown);
    EXPECT_NE(std::string::npos, Text(editor.StatusLine()).find("from no preset")) << Text(editor.StatusLine());

    // Choosing a preset with the keyboard and pressing "Make active" names it again.
    SendKeyTo(presets, VK_DOWN);
    PumpMessages(50);
    LRESULT chosen = SendMessageA(presets, CB_GETCURSEL, 0, 0);
    ASSERT_NE(CB_ERR, chosen);
    ClickIn(editor.MakeActiveButton(), 5, 5);
    PumpMessages(50);
    const HsimMaterial made = Active();
    EXPECT_EQ(0, std::memcmp(&FPresets[static_cast<size_t>(chosen)].Material, &made, sizeof made));
    EXPECT_EQ(chosen, SendMessageA(presets, CB_GETCURSEL, 0, 0));
    std::string name = FPresets[static_cast<size_t>(chosen)].Name;
    EXPECT_NE(std::string::npos, Text(editor.StatusLine()).find("preset " + name)) << Text(editor.StatusLine());
}

}  // namespace
