// The main window with its menus opened by real right-button releases: the
// popup hook records what each opening shows and picks the item a user would.
#pragma once
#include "tests/common/UserInput.h"
#include "tests/ui_main/MainFormFixture.h"

#include "matlib/LibMaterial.h"
#include "ui/toolkit/Menus.h"

#include <deque>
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
    // The centre of a material's cell, in the grid's client coordinates.
    static POINT CellCentre(TMatGrid* grid, int index);
    // A right click through the system's input queue; the menu it opens runs
    // the item named Pick (none when Pick is empty).
    void RightClickIn(TWinControl* control, POINT client);
    void RightClickCell(TMatGrid* grid, int index) { RightClickIn(grid, CellCentre(grid, index)); }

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
