// The built module loaded beside the stand-in tsxapi.dll, with every host call
// failing as an access violation: the guards inside the module hold.
#include "hostsim/HostControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct TSearch {
    const char* Caption;
    HWND Found;
};

BOOL CALLBACK MatchCaption(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<TSearch*>(param);
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    if (std::string(text) != search->Caption)
        return TRUE;
    search->Found = hwnd;
    return FALSE;
}

HWND FindThreadWindow(const char* caption)
{
    TSearch search{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

TEST(ModuleHostFaults, LeftClickSurvivesAFaultingHost)
{
    hsim_Reset();
    HWND mainView = CreateWindowA("STATIC", "main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    hsim_SetMainViewHwnd(mainView);
    HMODULE module = LoadLibraryA("Quillmere2.tsx");
    ASSERT_NE(module, nullptr);
    auto leftClick = Export<int32_t (*)()>(module, "tsxOnLeftClick");
    ASSERT_NE(leftClick, nullptr);

    hsim_FailCalls("*", 1000000);
    leftClick();
    hsim_FailCalls("*", 0);
    EXPECT_GE(hsim_CallCount("tsxGetMainViewHwnd"), 1);
    HWND mainForm = FindThreadWindow("Quillmere 2.0");
    ASSERT_NE(mainForm, nullptr);
    EXPECT_EQ(GetWindow(mainForm, GW_OWNER), nullptr);  // the host gave no main view window

    FreeLibrary(module);
    DestroyWindow(mainView);
    hsim_Reset();
}

}  // namespace
