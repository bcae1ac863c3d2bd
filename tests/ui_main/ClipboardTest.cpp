// The material clipboard as a user works it: cells selected with real clicks
// (Shift extends), Copy, Cut, Paste and Clear from the material menu, the
// Ctrl keys and the toolbars' Remove Material images, and the libraries saved
// afterwards read back with the library reader.
#include "tests/ui_main/MenuFixture.h"

#include "library/LibPage.h"
#include "library/Repository.h"
#include "ui/main/MaterialClipboard.h"

namespace {

class ClipboardTest : public MenuTest {
protected:
    // A left click on a cell through the system's input queue; with Shift it
    // extends the selection from the cell clicked before.
    void ClickCell(TMatGrid* grid, int index, bool shift = false)
    {
        if (shift)
            SendKey(VK_SHIFT, false);
        SendClick(grid->ClientToScreen(CellCentre(grid, index)));
        if (shift)
            SendKey(VK_SHIFT, true);
        PumpMessages(60);
    }
    void CtrlKey(char key)
    {
        SendKeyPress(key, {VK_CONTROL});
        PumpMessages(60);
    }
    static std::vector<std::string> Names(TLibrary* library)
    {
        std::vector<std::string> names;
        for (int i = 0; i < library->Count(); ++i)
            names.push_back(library->Items(i)->FName);
        return names;
    }
    static std::vector<std::string> Names(const std::vector<TTfLibMaterial>& materials)
    {
        std::vector<std::string> names;
        for (const TTfLibMaterial& m : materials)
            names.push_back(m.FName);
        return names;
    }
    static std::vector<std::string> ClipboardNames()
    {
        std::vector<std::string> names;
        for (const auto& m : MaterialClipboard)
            names.push_back(m->FName);
        return names;
    }
    bool MenuOffersPaste()
    {
        return std::find(Shown.begin(), Shown.end(), "Paste") != Shown.end();
    }
};

TEST_F(ClipboardTest, CutOfThreeThenTwoPastesOnAnotherPageSaveByteForByte)
{
    WriteLibraries({{"Beta", 2}});
    OpenWithLibraries({{"Alpha", 5}});
    const std::vector<TTfLibMaterial> alpha = ReadLibrary(HostPath("Alpha.mlb"));
    const std::vector<TTfLibMaterial> beta = ReadLibrary(HostPath("Beta.mlb"));
    TMatGrid* grid = GridOf("Alpha");
    ASSERT_EQ(3, grid->ColCount());
    // The last two columns of both rows: three materials and an empty cell,
    // taken row by row.
    ClickCell(grid, 1);
    ClickCell(grid, 5, true);
    ASSERT_EQ((TGridRect{1, 1, 2, 2}), grid->Selection());
    EXPECT_EQ(-1, ActiveIndex);
    Pick = "CutItem";
    RightClickCell(grid, 2);  // inside the selection, which stays
    const std::vector<int> cut = {1, 2, 4};
    std::vector<TTfLibMaterial> expectedClipboard, expectedAlpha;
    for (int i = 0; i < static_cast<int>(alpha.size()); ++i)
        (std::find(cut.begin(), cut.end(), i) != cut.end() ? expectedClipboard : expectedAlpha).push_back(alpha[i]);
    EXPECT_EQ(Names(expectedClipboard), ClipboardNames());
    EXPECT_EQ(2, MaterialClipboardState);
    EXPECT_EQ(Names(expectedAlpha), Names(grid->FLibrary));
    EXPECT_TRUE(grid->FLibrary->FModified);
    EXPECT_EQ(nullptr, ActiveMaterial) << "the clicked material was cut";

    // The clipboard outlives the page: Beta is on a new one.
    Press(Form()->NewPageButton);
    ASSERT_EQ(1, Form()->LibraryTabs->TabIndex());
    ClickLibraryCheck("Beta");
    PumpMessages(30);
    TMatGrid* target = GridOf("Beta");
    ASSERT_NE(nullptr, target);
    ClickCell(target, 1);  // the last material: the first paste goes after it
    CtrlKey('V');
    CtrlKey('V');  // the click is no longer on the last one: in front of it
    std::vector<TTfLibMaterial> expectedBeta = {beta[0]};
    expectedBeta.insert(expectedBeta.end(), expectedClipboard.begin(), expectedClipboard.end());
    expectedBeta.push_back(beta[1]);
    expectedBeta.insert(expectedBeta.end(), expectedClipboard.begin(), expectedClipboard.end());
    EXPECT_EQ(Names(expectedBeta), Names(target->FLibrary));
    EXPECT_EQ(3u, MaterialClipboard.size()) << "pasting leaves the clipboard as it was";
    EXPECT_EQ(2, MaterialClipboardState);

    Pick = "SaveLibraryItem";
    RightClickCell(target, 0);
    EXPECT_EQ(LibraryBytes(expectedBeta), ReadFileBytes(HostPath("Beta.mlb")));
    EXPECT_EQ(Names(expectedBeta), Names(ReadLibrary(HostPath("Beta.mlb"))));
    SelectTab(0);
    grid = GridOf("Alpha");
    ASSERT_NE(nullptr, grid);
    RightClickCell(grid, 0);
    EXPECT_EQ(LibraryBytes(expectedAlpha), ReadFileBytes(HostPath("Alpha.mlb")));
}

TEST_F(ClipboardTest, PasteGoesInFrontOfTheClickedMaterialOrAfterTheLast)
{
    OpenWithLibraries({{"Source", 2}, {"Target", 4}});
    TMatGrid* source = GridOf("Source");
    TMatGrid* target = GridOf("Target");
    ClickCell(source, 0);
    ClickCell(source, 1, true);
    CtrlKey('C');
    ASSERT_EQ((std::vector<std::string>{"Source 1", "Source 2"}), ClipboardNames());
    ASSERT_EQ(1, MaterialClipboardState);
    struct TCase {
        int Clicked;  // a cell of Target
        std::vector<std::string> Expected;
    };
    const std::string s1 = "Source 1", s2 = "Source 2";
    const std::string t1 = "Target 1", t2 = "Target 2", t3 = "Target 3", t4 = "Target 4";
    ASSERT_EQ(3, target->ColCount());
    const std::vector<TCase> cases = {
        {3, {t1, t2, t3, t4, s1, s2}},  // the last material
        {0, {s1, s2, t1, t2, t3, t4}},  // the first
        {1, {t1, s1, s2, t2, t3, t4}},
        {5, {t1, t2, t3, t4, s1, s2}},  // an empty cell
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Clicked);
        Pick = "PasteItem";
        RightClickCell(target, c.Clicked);
        EXPECT_EQ(c.Expected, Names(target->FLibrary));
        EXPECT_TRUE(target->FLibrary->FModified);
        Pick = "RevertLibraryItem";
        RightClickCell(target, 0);
        ASSERT_EQ((std::vector<std::string>{t1, t2, t3, t4}), Names(target->FLibrary));
    }
    // A release over several cells reports no single cell: after the last.
    ClickCell(target, 0);
    ClickCell(target, 1, true);
    CtrlKey('V');
    EXPECT_EQ((std::vector<std::string>{t1, t2, t3, t4, s1, s2}), Names(target->FLibrary));
}

TEST_F(ClipboardTest, CopyOfEmptyCellsLeavesNothingToPasteButPasteStillMarksTheLibrary)
{
    OpenWithLibraries({{"Short", 2}});
    TMatGrid* grid = GridOf("Short");
    ASSERT_GE(grid->ColCount(), 3);
    ClickCell(grid, 2);
    CtrlKey('C');
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(1, MaterialClipboardState);
    EXPECT_FALSE(grid->FLibrary->FModified);
    RightClickCell(grid, 2);
    EXPECT_TRUE(MenuOffersPaste());
    CtrlKey('V');
    EXPECT_EQ(2, grid->FLibrary->Count());
    EXPECT_TRUE(grid->FLibrary->FModified);
}

TEST_F(ClipboardTest, CopyWithNoClickedGridEmptiesTheClipboardAndLeavesNothingToPaste)
{
    OpenWithLibraries({{"Short", 2}});
    // What another window put there.
    ClearMaterialClipboard();
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    MaterialClipboardState = 1;
    SetForegroundWindow(Form()->Handle());
    GridOf("Short")->SetFocus();  // focused, not clicked
    CtrlKey('C');
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(0, MaterialClipboardState);
    CtrlKey('X');
    EXPECT_EQ(0, MaterialClipboardState);
    EXPECT_EQ(2, GridOf("Short")->FLibrary->Count());
    EXPECT_FALSE(GridOf("Short")->FLibrary->FModified);
}

TEST_F(ClipboardTest, ClearAfterCopyLeavesPasteUnavailableThoughTheCopiesStay)
{
    OpenWithLibraries({{"Wood", 3}});
    TMatGrid* grid = GridOf("Wood");
    ClickCell(grid, 1);
    Pick = "CopyItem";
    RightClickCell(grid, 1);
    EXPECT_FALSE(MenuOffersPaste()) << "the menu was built before the copy";
    EXPECT_EQ(1, MaterialClipboardState);
    Pick = "";
    RightClickCell(grid, 1);
    EXPECT_TRUE(MenuOffersPaste());
    Pick = "ClearItem";
    RightClickCell(grid, 1);
    EXPECT_EQ((std::vector<std::string>{"Wood 1", "Wood 3"}), Names(grid->FLibrary));
    EXPECT_EQ(nullptr, ActiveMaterial);
    EXPECT_EQ(0, MaterialClipboardState);
    EXPECT_EQ(std::vector<std::string>{"Wood 2"}, ClipboardNames());
    Pick = "";
    RightClickCell(grid, 0);
    EXPECT_FALSE(MenuOffersPaste());
    CtrlKey('V');
    EXPECT_EQ(2, grid->FLibrary->Count());
    // Ctrl+D clears as the menu item does.
    ClickCell(grid, 0);
    CtrlKey('D');
    EXPECT_EQ(std::vector<std::string>{"Wood 3"}, Names(grid->FLibrary));
}

TEST_F(ClipboardTest, ClearingASelectionThatTakesInTheTitleRowIgnoresTheTitleCells)
{
    OpenWithLibraries({{"Wood", 7}});
    TMatGrid* grid = GridOf("Wood");
    const int cols = grid->ColCount();
    ClickCell(grid, 0);
    // The mouse cannot select the title row; a selection that reaches it
    // stands for the materials of the first row only.
    grid->SetSelection(TGridRect{0, 0, 1, 1});
    CtrlKey('D');
    std::vector<std::string> expected;
    for (int i = 2; i < 7; ++i)
        expected.push_back("Wood " + std::to_string(i + 1));
    EXPECT_EQ(expected, Names(grid->FLibrary));
    EXPECT_GE(cols, 2);
}

TEST_F(ClipboardTest, EachPressOfARemoveMaterialImageRemovesTheSelectionOnceMore)
{
    OpenWithLibraries({{"Wood", 6}});
    TMatGrid* grid = GridOf("Wood");
    ClickCell(grid, 0);
    PressOnScreen(Form()->TopButtons.RemoveMaterial, false);
    EXPECT_EQ((std::vector<std::string>{"Wood 2", "Wood 3", "Wood 4", "Wood 5", "Wood 6"}), Names(grid->FLibrary));
    EXPECT_TRUE(grid->FLibrary->FModified);
    PressOnScreen(Form()->TopButtons.RemoveMaterial, true);
    EXPECT_EQ((std::vector<std::string>{"Wood 4", "Wood 5", "Wood 6"}), Names(grid->FLibrary));
    // The vertical toolbar's image, chosen from the view menu.
    Pick = "ToolbarItem";
    RightClickIn(Form()->PanelTopToolbar, POINT{Form()->PanelTopToolbar->Width() - 5, 5});
    ASSERT_TRUE(Form()->PanelLeftToolbar->Visible());
    PressOnScreen(Form()->LeftButtons.RemoveMaterial, true);
    EXPECT_EQ(std::vector<std::string>{"Wood 6"}, Names(grid->FLibrary));
}

}  // namespace
