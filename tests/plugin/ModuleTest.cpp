// The built Quillmere2.tsx driven through its four exports, as the host does.
#include "hostsim/HostControl.h"
#include "tests/common/ControlWord.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void Pump()
{
    MSG msg;
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

struct TFound {
    std::string Caption;
    std::vector<HWND> Windows;
};

BOOL CALLBACK CollectByCaption(HWND hwnd, LPARAM param)
{
    auto* found = reinterpret_cast<TFound*>(param);
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    if (found->Caption == text)
        found->Windows.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> WindowsWithCaption(const std::string& caption)
{
    TFound found{caption, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectByCaption, reinterpret_cast<LPARAM>(&found));
    return found.Windows;
}

// A host main view window and a freshly loaded module for each test.
class ModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        MainView = CreateWindowA("STATIC", "main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        hsim_SetMainViewHwnd(MainView);
        Module = LoadLibraryA("Quillmere2.tsx");
        ASSERT_NE(Module, nullptr);
        GetData = Export<void (*)(void*, uint32_t)>(Module, "tsxGetData");
        LeftClick = Export<int32_t (*)()>(Module, "tsxOnLeftClick");
        Deactivate = Export<void (*)()>(Module, "tsxDeactivate");
        RightClick = Export<void (*)()>(Module, "tsxOnRightClick");
        ASSERT_TRUE(GetData && LeftClick && Deactivate && RightClick);
    }

    void TearDown() override
    {
        if (Module)
            FreeLibrary(Module);
        DestroyWindow(MainView);
    }

    HWND MainView = nullptr;
    HMODULE Module = nullptr;
    void (*GetData)(void*, uint32_t) = nullptr;
    int32_t (*LeftClick)() = nullptr;
    void (*Deactivate)() = nullptr;
    void (*RightClick)() = nullptr;
};

TEST_F(ModuleTest, IdentityRecordCopiesAllHundredBytes)
{
    unsigned char buffer[100];
    std::memset(buffer, 0xAA, sizeof buffer);
    GetData(buffer, 7);
    unsigned char expected[100] = {};
    std::memcpy(expected, "Quillmere", 9);
    std::memcpy(expected + 32, "Wendlecroft", 11);
    expected[96] = 101;
    expected[98] = 1;
    EXPECT_EQ(0, std::memcmp(buffer, expected, sizeof expected));
}

TEST_F(ModuleTest, LeftClickCreatesOneMainWindowOwnedByTheMainView)
{
    EXPECT_EQ(0, LeftClick());
    Pump();
    auto windows = WindowsWithCaption("Quillmere 2.0");
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(MainView, GetWindow(windows[0], GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(windows[0]));
    RECT client;
    GetClientRect(windows[0], &client);
    EXPECT_EQ(414, client.right);
    EXPECT_EQ(403, client.bottom);

    EXPECT_EQ(0, LeftClick());
    Pump();
    EXPECT_EQ(windows, WindowsWithCaption("Quillmere 2.0"));
}

TEST_F(ModuleTest, ClosedMainWindowIsCreatedAgainByTheNextClick)
{
    LeftClick();
    Pump();
    auto first = WindowsWithCaption("Quillmere 2.0");
    ASSERT_EQ(1u, first.size());
    SendMessageA(first[0], WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(WindowsWithCaption("Quillmere 2.0").empty());
    LeftClick();
    Pump();
    EXPECT_EQ(1u, WindowsWithCaption("Quillmere 2.0").size());
}

TEST_F(ModuleTest, RightClickBeforeLeftClickCreatesOnlyTheAboutBox)
{
    RightClick();
    Pump();
    auto about = WindowsWithCaption("About Quillmere...");
    ASSERT_EQ(1u, about.size());
    EXPECT_EQ(MainView, GetWindow(about[0], GW_OWNER));
    EXPECT_TRUE(WindowsWithCaption("Quillmere 2.0").empty());
    RightClick();
    Pump();
    EXPECT_EQ(about, WindowsWithCaption("About Quillmere..."));
}

TEST_F(ModuleTest, DeactivateWithoutMainWindowDoesNothing)
{
    Deactivate();
    Pump();
    EXPECT_TRUE(WindowsWithCaption("Quillmere 2.0").empty());
    EXPECT_TRUE(WindowsWithCaption("About Quillmere...").empty());
}

TEST_F(ModuleTest, UnloadingDestroysTheModulesWindows)
{
    LeftClick();
    RightClick();
    Pump();
    ASSERT_EQ(1u, WindowsWithCaption("Quillmere 2.0").size());
    FreeLibrary(Module);
    Module = nullptr;
    Pump();
    EXPECT_TRUE(WindowsWithCaption("Quillmere 2.0").empty());
    EXPECT_TRUE(WindowsWithCaption("About Quillmere...").empty());
}

TEST_F(ModuleTest, LoadingSetsTheControlWordTo133F)
{
    FreeLibrary(Module);
    SetControlWord(0x027F);  // double precision, everything masked: the loader must change it
    Module = LoadLibraryA("Quillmere2.tsx");
    ASSERT_NE(Module, nullptr);
    // 133F in every bit the x87 defines; bit 6 is reserved and always reads 1.
    EXPECT_EQ(0x133F | 0x0040, ControlWord());
    SetControlWord(0x037F);
}

TEST_F(ModuleTest, DivisionByZeroAfterGetDataGivesInfinity)
{
    SetControlWord(0x1372);  // zero divide and invalid operation unmasked
    unsigned char buffer[100];
    GetData(buffer, 0);
    EXPECT_EQ(0x137F, ControlWord());  // the four masks set, every other bit as it was
    volatile long double zero = 0;
    volatile long double quotient = 1.0L / zero;
    EXPECT_TRUE(std::isinf(quotient));
}

}  // namespace
