// The Material Preview Window finder on real window trees: which descendant it
// takes, what it reports when there is none, the window brought to the top, and
// the host stand-in's own preview window in both of its layouts.
#include "hostsim/HostWindow.h"
#include "plugin/PreviewFinder.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char TreeClass[] = "QuillmereFinderTestWindow";

struct TFound {
    HWND Window;
    int Width, Height, TopOffset;
};

TFound Find(HWND parent)
{
    TFound f = {reinterpret_cast<HWND>(1), -1, -1, -1};
    f.Window = FindPreviewWindowEx(parent, f.Width, f.Height, f.TopOffset);
    return f;
}

BOOL CALLBACK CollectAll(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Every descendant of `parent` in the platform's enumeration order.
std::vector<HWND> EnumerationOrder(HWND parent)
{
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectAll, reinterpret_cast<LPARAM>(&all));
    return all;
}

SIZE ClientSize(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

// A window standing in for the host's main view, with trees of plain child
// windows below it; everything goes with the fixture.
class FinderTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = TreeClass;
        RegisterClassA(&wc);
        FRoot = CreateWindowExA(0, TreeClass, "main view", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 640, 480,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(FRoot);
        ShowWindow(FRoot, SW_SHOWNOACTIVATE);
        PumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(FRoot);
        PumpMessages();
    }

    // A child of `parent` whose outer size is width x height.
    HWND Child(HWND parent, int width, int height, DWORD style = 0)
    {
        HWND w = CreateWindowExA(0, TreeClass, "", WS_CHILD | WS_VISIBLE | style, 4 + 6 * Count++, 4, width, height,
                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_TRUE(w);
        return w;
    }

    HWND FRoot = nullptr;
    int Count = 0;
};

TEST_F(FinderTreeTest, TitledLayoutWinsWhereverEitherSits)
{
    // Trees as lists of (parent index, width, height); index 0 is the main
    // view, node n is index n + 1. `Expected` is the index of the preview.
    struct TNode {
        int Parent, Width, Height;
    };
    struct TCase {
        const char* Name;
        std::vector<TNode> Nodes;
        int Expected;
    };
    const TCase cases[] = {
        {"siblings, compact first", {{0, 80, 78}, {0, 80, 90}}, 2},
        {"siblings, titled first", {{0, 80, 90}, {0, 80, 78}}, 1},
        {"titled three levels down, compact a direct child",
         {{0, 80, 78}, {0, 300, 200}, {2, 200, 150}, {3, 80, 90}}, 4},
        {"compact three levels down, titled a direct child after it",
         {{0, 300, 200}, {1, 200, 150}, {2, 80, 78}, {0, 80, 90}}, 4},
        {"titled inside the compact one", {{0, 80, 78}, {1, 80, 90}}, 2},
        {"compact inside the titled one", {{0, 80, 90}, {1, 80, 78}}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<HWND> windows = {FRoot};
        for (const TNode& n : c.Nodes)
            windows.push_back(Child(windows[n.Parent], n.Width, n.Height));
        TFound f = Find(FRoot);
        EXPECT_EQ(windows[c.Expected], f.Window);
        EXPECT_EQ(80, f.Width);
        EXPECT_EQ(90, f.Height);
        EXPECT_EQ(14, f.TopOffset);
        EXPECT_EQ(windows[c.Expected], FindPreviewWindow(FRoot));
        for (size_t i = 1; i < windows.size(); ++i)
            if (GetParent(windows[i]) == FRoot)
                DestroyWindow(windows[i]);
    }
}

TEST_F(FinderTreeTest, CompactLayoutWhenNoTitledOne)
{
    HWND panel = Child(FRoot, 300, 200);
    Child(panel, 78, 78);
    Child(panel, 80, 77);
    HWND compact = Child(Child(panel, 120, 100), 80, 78);
    TFound f = Find(FRoot);
    EXPECT_EQ(compact, f.Window);
    EXPECT_EQ(80, f.Width);
    EXPECT_EQ(78, f.Height);
    EXPECT_EQ(2, f.TopOffset);
}

TEST_F(FinderTreeTest, FirstInEnumerationOrderOfSeveral)
{
    // Children come in creation order, each followed by its own descendants.
    HWND panel = Child(FRoot, 300, 200);
    HWND a = Child(panel, 80, 90);
    HWND box = Child(panel, 120, 100);
    HWND b = Child(box, 80, 90);
    HWND c = Child(FRoot, 80, 90);
    Child(FRoot, 80, 78);
    const std::vector<HWND> created = EnumerationOrder(FRoot);
    ASSERT_EQ(panel, created[0]);
    ASSERT_EQ(a, created[1]);
    ASSERT_EQ(b, created[3]);

    auto moveTo = [](HWND w, HWND where) {
        SetWindowPos(w, where, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    EXPECT_EQ(a, Find(FRoot).Window);
    moveTo(c, HWND_TOP);  // now before the panel
    EXPECT_EQ(c, Find(FRoot).Window);
    moveTo(c, HWND_BOTTOM);
    moveTo(a, HWND_BOTTOM);  // now after the box and what it holds
    EXPECT_EQ(b, Find(FRoot).Window);
}

TEST_F(FinderTreeTest, NoMatchReportsCompactLayoutAndNothing)
{
    HWND panel = Child(FRoot, 300, 200);
    // Near misses, and the sizes turned round.
    for (SIZE s : {SIZE{79, 90}, SIZE{81, 90}, SIZE{80, 89}, SIZE{80, 91}, SIZE{80, 77}, SIZE{80, 79}, SIZE{90, 80},
                   SIZE{78, 80}})
        Child(panel, s.cx, s.cy);
    const std::vector<HWND> order = EnumerationOrder(FRoot);
    TFound f = Find(FRoot);
    EXPECT_EQ(nullptr, f.Window);
    EXPECT_EQ(80, f.Width);
    EXPECT_EQ(78, f.Height);
    EXPECT_EQ(2, f.TopOffset);
    EXPECT_EQ(nullptr, FindPreviewWindow(FRoot));
    EXPECT_EQ(order, EnumerationOrder(FRoot)) << "nothing was moved";
    // A window without descendants, and no window at all: the search must
    // not wander into the top-level windows of the desktop, which Windows
    // enumerates for a null parent (Wine refuses the call).
    TFound none = Find(Child(FRoot, 30, 30));
    EXPECT_EQ(nullptr, none.Window);
    EXPECT_EQ(78, none.Height);
    EXPECT_EQ(2, none.TopOffset);
    HWND topLevel = CreateWindowExA(0, TreeClass, "", WS_POPUP | WS_VISIBLE, 700, 40, 80, 90, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    ASSERT_EQ(80, ClientSize(topLevel).cx);
    ASSERT_EQ(90, ClientSize(topLevel).cy);
    TFound desktop = Find(nullptr);
    EXPECT_EQ(nullptr, desktop.Window);
    EXPECT_EQ(78, desktop.Height);
    EXPECT_EQ(2, desktop.TopOffset);
    DestroyWindow(topLevel);
}

TEST_F(FinderTreeTest, ClientAreaCountsNotOuterSize)
{
    // Outer 80 x 90 with a border or a caption: the client area is smaller.
    HWND bordered = Child(FRoot, 80, 90, WS_BORDER);
    HWND captioned = Child(FRoot, 80, 90, WS_CAPTION);
    ASSERT_LT(ClientSize(bordered).cx, 80);
    ASSERT_LT(ClientSize(captioned).cy, 90);
    EXPECT_EQ(nullptr, Find(FRoot).Window);
    // A bordered window whose client area is 80 x 90 is the preview.
    RECT outer = {0, 0, 80, 90};
    AdjustWindowRectEx(&outer, WS_CHILD | WS_BORDER, FALSE, 0);
    HWND framed = Child(FRoot, outer.right - outer.left, outer.bottom - outer.top, WS_BORDER);
    EXPECT_EQ(framed, Find(FRoot).Window);
}

TEST_F(FinderTreeTest, FoundWindowComesToTopWithoutTakingActivation)
{
    HWND cover = Child(FRoot, 200, 200);
    HWND preview = Child(FRoot, 80, 90);
    HWND other = Child(FRoot, 80, 78);
    ASSERT_EQ(cover, GetWindow(FRoot, GW_CHILD)) << "the preview starts below a sibling";
    // The librarian: an owned window of the main view that has the keyboard.
    HWND librarian = CreateWindowExA(0, TreeClass, "librarian", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100,
                                     FRoot, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(librarian);
    SetActiveWindow(librarian);
    PumpMessages(50);
    ASSERT_EQ(librarian, GetActiveWindow());

    EXPECT_EQ(preview, Find(FRoot).Window);
    PumpMessages(50);
    EXPECT_EQ(preview, GetWindow(FRoot, GW_CHILD));
    EXPECT_EQ(librarian, GetActiveWindow());
    EXPECT_EQ(other, GetWindow(cover, GW_HWNDNEXT)) << "the other siblings keep their order";
    DestroyWindow(librarian);
}

TEST_F(FinderTreeTest, EnumProcStopsOnlyAtTheTargetSize)
{
    HWND titled = Child(FRoot, 80, 90);
    HWND compact = Child(FRoot, 80, 78);
    HWND gone = Child(FRoot, 80, 90);
    DestroyWindow(gone);
    struct TCase {
        HWND Window;
        int Height;
        BOOL GoOn;
    };
    const TCase cases[] = {
        {titled, 90, FALSE}, {compact, 90, TRUE}, {compact, 78, FALSE}, {titled, 78, TRUE}, {gone, 90, TRUE},
    };
    for (const TCase& c : cases) {
        PreviewTargetWidth = 80;
        PreviewTargetHeight = c.Height;
        HWND result = reinterpret_cast<HWND>(7);
        EXPECT_EQ(c.GoOn, PreviewEnumProc(c.Window, reinterpret_cast<LPARAM>(&result))) << c.Height;
        EXPECT_EQ(c.GoOn ? reinterpret_cast<HWND>(7) : c.Window, result) << c.Height;
    }
}

// The host stand-in's main view with its real Material Preview Window.
class FinderHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        hsim_MakeActive(&MaterialPresets()[0].Material);
        FHost.QuitOnDestroy = false;
        FHost.Create(SW_SHOWNORMAL);
        SetForegroundWindow(FHost.MainView());
        PumpMessages(150);
    }

    // The host's own Preview menu, opened and chosen from the keyboard.
    void ChoosePreviewItem(char key) { SendMenuChoice(FHost.MainView(), {'P', WORD(key)}); }

    // Each row of the client area at column x: strip rows are the strip's colour.
    static bool RowIsStrip(HDC dc, int x, int y) { return GetPixel(dc, x, y) == RGB(40, 44, 58); }

    THostWindow FHost{true};
};

TEST_F(FinderHostTest, FindsThePreviewInBothLayouts)
{
    struct TCase {
        char MenuKey;  // 0: the layout the host starts with
        TPreviewLayout Layout;
        int Height, TopOffset;
    };
    const TCase cases[] = {
        {0, TPreviewLayout::Titled, 90, 14},
        {'C', TPreviewLayout::Compact, 78, 2},
        {'T', TPreviewLayout::Titled, 90, 14},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Height);
        if (c.MenuKey)
            ChoosePreviewItem(c.MenuKey);
        ASSERT_EQ(c.Layout, FHost.Preview().Layout());
        TFound f = Find(FHost.MainView());
        ASSERT_EQ(FHost.Preview().Handle(), f.Window);
        EXPECT_NE(FHost.MainView(), GetParent(f.Window)) << "a grandchild of the main view";
        EXPECT_EQ(80, f.Width);
        EXPECT_EQ(c.Height, f.Height);
        EXPECT_EQ(c.TopOffset, f.TopOffset);
        // The top offset is where the strip ends and the picture begins.
        HDC dc = GetDC(f.Window);
        for (int y = 0; y < f.TopOffset; ++y)
            EXPECT_TRUE(RowIsStrip(dc, 78, y)) << "row " << y;
        EXPECT_FALSE(RowIsStrip(dc, 78, f.TopOffset));
        ReleaseDC(f.Window, dc);
    }
}

TEST_F(FinderHostTest, ClosedPreviewIsNotFound)
{
    ChoosePreviewItem('M');  // "Material Preview Window" closes the open one
    ASSERT_FALSE(FHost.Preview().IsOpen());
    TFound f = Find(FHost.MainView());
    EXPECT_EQ(nullptr, f.Window);
    EXPECT_EQ(80, f.Width);
    EXPECT_EQ(78, f.Height);
    EXPECT_EQ(2, f.TopOffset);
}

}  // namespace
