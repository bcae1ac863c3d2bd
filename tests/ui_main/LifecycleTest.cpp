// The main window's life in its host: a construction that fails, the host's
// main view going away under it, and the bounds a maximized window saves.
#include "tests/ui_main/MainFormFixture.h"
#include "tests/common/ToolkitCounts.h"
#include "tests/common/UserInput.h"

#include "host/ImageFiles.h"
#include "host/TfMaterial.h"
#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "plugin/Module.h"
#include "rtl/FolderTools.h"
#include "ui/audition/AuditionForm.h"
#include "ui/main/SavedState.h"

#include <stdexcept>

namespace {

// Refuses every window the toolkit makes once the main window has made its
// host material: a failure half way through the window's creation.
HHOOK RefusingHook = nullptr;

LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && HostMaterial) {
        char name[64] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (lstrcmpA(name, ToolkitWindowClass()) == 0)
            return 1;
    }
    return CallNextHookEx(RefusingHook, code, wParam, lParam);
}

class LifecycleTest : public MainFormTest {
protected:
    void TearDown() override
    {
        if (RefusingHook)
            UnhookWindowsHookEx(RefusingHook);
        RefusingHook = nullptr;
        MainFormTest::TearDown();
    }
    // A state file whose only page shows these libraries of the host folder.
    void WritePage(const std::vector<std::string>& libraries)
    {
        TSavedState state;
        state.Pages.push_back(std::make_unique<TLibPage>());
        state.Pages[0]->FName = "Page 1";
        for (const std::string& name : libraries)
            state.Pages[0]->Add(HostPath(name + ".mlb"));
        SaveStateFile(HostPath("Quillmere.bin"), state);
    }
    // What a user does with the librarian, from opening it to closing it.
    void UseTheLibrarian()
    {
        TMainForm* form = Open();
        ASSERT_NE(nullptr, form);
        ClickLibraryCheck("Wood");
        ClickLibraryCheck("Stone");
        for (char zoom : {'+', '+', '-', '-'})
            TypeChar(form->Scroller->Handle(), zoom);
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        TImage* audition = form->TopButtons.Audition;
        PumpMessages(GetDoubleClickTime() + 50);
        SendClickIn(audition->Parent()->Handle(), audition->Left() + 4, audition->Top() + 4);
        PumpMessages(100);
        ASSERT_NE(nullptr, AuditionForm);
        WhileOpen = ToolkitCounts();
        SendClick(CloseButton(AuditionForm->Handle()));
        PumpMessages(100);
        EXPECT_EQ(nullptr, AuditionForm);
        ClickLibraryCheck("Wood");
        ClickLibraryCheck("Stone");
        Close();
        EXPECT_EQ(nullptr, MainForm);
    }
    TToolkitCounts WhileOpen;
    int Setting(const char* key)
    {
        return static_cast<int>(GetPrivateProfileIntA("Quillmere", key, -12345, HostPath("Wendlecroft.ini").c_str()));
    }
};

TEST_F(LifecycleTest, AConstructionThatFailsHalfWayUndoesWhatItDid)
{
    WriteLibraries({{"Wood", 2}});
    WritePage({"Wood"});  // its grid is made while the window is created
    int materials = hsim_LiveMaterials(), windows = TWinControl::LiveWindowCount();
    RefusingHook = SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, RefusingHook);
    EXPECT_THROW(TsxPlug->DoLeftClick(), std::runtime_error);
    UnhookWindowsHookEx(RefusingHook);
    RefusingHook = nullptr;
    EXPECT_EQ(nullptr, MainForm);
    EXPECT_EQ(materials, hsim_LiveMaterials());  // the host material made for applying materials
    EXPECT_EQ(nullptr, HostMaterial.get());
    EXPECT_FALSE(MissingImageHandler);
    EXPECT_EQ(nullptr, Repository.get());
    EXPECT_TRUE(Pages.empty());
    EXPECT_TRUE(Grids.empty());
    EXPECT_EQ(nullptr, ThumbBitmap);
    EXPECT_EQ(windows, TWinControl::LiveWindowCount());

    TMainForm* form = Open();  // the next click starts over
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(1u, Grids.size());
    EXPECT_EQ(materials + 1, hsim_LiveMaterials());
}

TEST_F(LifecycleTest, AfterTheHostDestroysItsMainViewTheNextClickOpensAFreshLibrarian)
{
    WriteLibraries({{"Wood", 2}, {"Stone", 1}});
    TMainForm* first = Open();
    ClickLibraryCheck("Wood");
    HWND window = first->Handle();
    TLibrary* wood = Repository->FindOrLoad(HostPath("Wood.mlb"));
    ASSERT_NE(nullptr, wood);
    wood->Delete(0);
    wood->FModified = true;

    DestroyWindow(MainView);  // the librarian, an owned window, goes with it
    Pump();
    EXPECT_FALSE(IsWindow(window));
    MainView = CreateWindowA("STATIC", "new main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    hsim_SetMainViewHwnd(MainView);
    Questions.clear();
    TMainForm* form = Open();
    EXPECT_TRUE(Questions.empty());  // no "Unable to create window"
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(MainView, GetWindow(form->Handle(), GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    ASSERT_NE(nullptr, CurrentPage);
    ASSERT_EQ(1, CurrentPage->Count());  // the page as it was
    EXPECT_EQ(HostPath("Wood.mlb"), CurrentPage->Strings(0));
    EXPECT_EQ(1u, Grids.size());
    TLibrary saved;  // kept as on unloading: saved without a question
    saved.LoadFromFile(HostPath("Wood.mlb"));
    EXPECT_EQ(1, saved.Count());
    TsxPlug->DoLeftClick();  // and the next click shows the same window
    EXPECT_EQ(form, Form());
}

TEST_F(LifecycleTest, TheLibrarianOpenedUsedAndClosedLeavesEveryCountWhereItWas)
{
    WriteLibraries({{"Wood", 5}, {"Stone", 3}});
    UseTheLibrarian();  // fills the caches that live as long as the module: fonts
    TToolkitCounts before = ToolkitCounts();
    UseTheLibrarian();
    EXPECT_EQ(before, ToolkitCounts());
    EXPECT_GT(WhileOpen.Windows, before.Windows + 20);
    EXPECT_GT(WhileOpen.Gdi.Bitmaps, before.Gdi.Bitmaps);  // the grids' pictures and the glyphs
    // Unloaded with no window open, the module gives back its fonts too.
    ASSERT_GT(before.Gdi.Fonts, 0);
    FinalizeModule();
    TToolkitCounts unloaded = before;
    unloaded.Gdi.Fonts = 0;
    EXPECT_EQ(unloaded, ToolkitCounts());
}

// Under Wine on Xvfb the work area is the whole screen whatever the system
// parameter says (WindowPlacementTest has the taskbars); this is the window's
// side of it.
TEST_F(LifecycleTest, AMaximizedWindowSavesTheBoundsItIsRestoredTo)
{
    TMainForm* form = Open();
    RECT before;
    GetWindowRect(form->Handle(), &before);
    // A double click on the title bar maximizes the window.
    POINT caption{before.left + 60, before.top + 8};
    ASSERT_EQ(HTCAPTION, SendMessageA(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)));
    AwaitSingleClick(caption, LeftButton.Down);
    SendMouseMove(caption);
    SendDoubleClick(caption, LeftButton);
    Pump();
    ASSERT_TRUE(IsZoomed(form->Handle()));
    form->SaveSettings();
    EXPECT_EQ(2, Setting("State"));
    EXPECT_EQ(before.left, Setting("Left"));
    EXPECT_EQ(before.top, Setting("Top"));
    EXPECT_EQ(before.right - before.left, Setting("Width"));
    EXPECT_EQ(before.bottom - before.top, Setting("Height"));

    // A tool window's placement is in screen coordinates already.
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    form->SmallTitleItemClick(nullptr);
    GetWindowRect(form->Handle(), &before);
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    Pump();
    form->SaveSettings();
    EXPECT_EQ(before.top, Setting("Top"));
}

}  // namespace
