// The Find Material command (view menu, material menu, Ctrl+F) and what the
// Find Material window asks of the librarian: applying a material, and
// showing one in its library's grid.
#include "host/TfMaterial.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "ui/main/FindForm.h"
#include "ui/main/MainForm.h"

#include <algorithm>

void TMainForm::FindMaterialItemClick(TObject*)
{
    // A window that went with an earlier main view of the host is of no use.
    if (FindForm && FindForm->HandleLost())
        delete FindForm;
    if (!FindForm)
        FindForm = new TFindForm(Application);
    FindForm->ShowForm();
    FindForm->FocusFindEdit();
}

void TMainForm::ApplyLibraryMaterial(const TTfMaterialData& data)
{
    HostMaterial->SetData(data);
    HostMaterial->Activate();
}

bool TMainForm::ShowMaterialInLibrary(const std::string& path, int index)
{
    if (!CurrentPage)
        return false;
    if (CurrentPage->IndexOf(path) < 0) {
        CurrentPage->Add(path);
        RebuildGrids();
        UpdateLibraryChecks();
    }
    // The grid of the page's item, found as the rebuild finds it.
    int item = CurrentPage->IndexOf(path);
    if (item < 0)
        return false;  // its file could not be loaded: the page dropped it
    const std::string key = CurrentPage->Key(item);
    auto grid = std::find_if(Grids.begin(), Grids.end(),
                             [&](TMatGrid* g) { return g->FLibrary && g->FLibrary->FileKey() == key; });
    if (grid == Grids.end())
        return false;
    ShowForm();
    SelectMaterial(*grid, index);
    return true;
}

void TMainForm::SelectMaterial(TMatGrid* grid, int index)
{
    TTfLibMaterial* material = grid->FLibrary->GetMaterial(index);
    if (material)
        ScrollToMaterials(grid, index, index);
    // As a click on the cell selects it: the grid focused (which clears its
    // selection), the cell selected and made the active cell.
    grid->SetFocus();
    ActiveGrid = grid;
    ActiveIndex = index;
    ActiveMaterial = material;
    if (!material)
        return;
    int cols = grid->ColCount(), col = index % cols, row = index / cols + 1;
    grid->SetSelection(TGridRect{col, row, col, row});
}
