// The main window with its menus opened by real right-button releases: the
// popup hook records what each opening shows and picks the item a user would.
#pragma once
#include "tests/common/UserInput.h"
#include "tests/ui_main/MainFormFixture.h"

#include "matlib/LibMaterial.h"
#include "ui/toolkit/Menus.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct TImageMaterial {
    std::string Name;
    std::string Texture = "", Bump = "", Environ = "";  // image names as stored; none unless given
};

class MenuTest : public MainFormTest {
protected:
    void SetUp() override;

    // A library of materials that name images; their colours differ.
    std::string WriteImageLibrary(const std::string& name, const std::vector<TImageMaterial>& materials);
    // The bytes a library file of these materials has, written by the file layer.
    static std::string LibraryBytes(const std::vector<TTfLibMaterial>& materials);
    // The materials of a library file, read back with the file layer.
    static std::vector<TTfLibMaterial> ReadLibrary(const std::string& path);
    TMatGrid* GridOf(const std::string& libraryName) const;
    // The centre of a material's cell, in the grid's own coordinates.
    static POINT CellCentre(TMatGrid* grid, int index);
    // A right click through the system's input queue; the menu it opens runs
    // the item named Pick (none when Pick is empty).
    void RightClickIn(TWinControl* control, POINT client);
    void RightClickCell(TMatGrid* grid, int index) { RightClickIn(grid, CellCentre(grid, index)); }
    // A left click on a material's cell through the system's input queue.
    void ClickMaterial(TMatGrid* grid, int index);
    // Whether the screen shows a material's thumbnail in its cell: the grid
    // is on top at the cell's middle, and its window has the thumbnail's pixels.
    static bool ThumbnailOnScreen(TMatGrid* grid, int index);
    // Turns the wheel over the grids' area by some notches at a time, down
    // the page (up for positive notches), until the view reaches that end of
    // the page or a turn no longer moves it; `each` runs after every turn.
    void WheelToTheEnd(int notches = -3, const std::function<void()>& each = nullptr);
    // The position at the end of the page.
    int EndOfPage() const;

    std::string Pick;
    int Openings = 0;
    std::string OpenedMenu;                // Name of the menu opened last
    std::vector<std::string> Shown;        // captions of its visible items; "!" marks a disabled one
    POINT OpenedAt{};
    POINT ClickedAt{};
    // What the save dialog answers: a name (bare: in the dialog's folder), or
    // Cancel when empty; what it was opened with.
    std::string SaveAnswer;
    std::deque<std::string> SaveAnswers;  // the answers of the next runs, before SaveAnswer
    std::string DialogFolder, DialogProposal;
    int DialogRuns = 0;
};
