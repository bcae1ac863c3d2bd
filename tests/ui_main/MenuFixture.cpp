#include "tests/ui_main/MenuFixture.h"

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "rtl/FolderTools.h"
#include "ui/toolkit/SaveDialog.h"

#include <algorithm>
#include <cstdio>

void MenuTest::SetUp()
{
    MainFormTest::SetUp();
    TPopupMenu::SetPopupHook([this](TPopupMenu& menu, POINT at) -> TMenuItem* {
        ++Openings;
        OpenedMenu = menu.Name;
        OpenedAt = at;
        Shown.clear();
        for (TMenuItem* item : menu.Items())
            if (item->Visible)
                Shown.push_back(item->Caption + (item->Enabled ? "" : "!"));
        return Pick.empty() ? nullptr : menu.Find(Pick);
    });
    TSaveDialog::SetDialogHook([this](const TSaveDialog& dialog, std::string& fileName) {
        ++DialogRuns;
        DialogFolder = dialog.InitialDir;
        DialogProposal = fileName;
        fileName = SaveAnswer;
        if (!SaveAnswers.empty()) {
            fileName = SaveAnswers.front();
            SaveAnswers.pop_front();
        }
        return !fileName.empty();
    });
}

std::string MenuTest::WriteImageLibrary(const std::string& name, const std::vector<TImageMaterial>& materials)
{
    std::string path = HostPath(name + ".mlb");
    TTfMaterialLibFile file(path);
    file.CreateForWrite();
    int serial = 0;
    for (const TImageMaterial& m : materials) {
        TTfLibMaterial material;
        material.FName = m.Name;
        std::fill(std::begin(material.FImage), std::end(material.FImage), Pack565(60 + 40 * serial, 90, 200 - 30 * serial));
        material.FData.Color[0] = 0.1f * ++serial;
        material.FData.Color[1] = 0.5f;
        material.FData.Texture.FileName = m.Texture;
        material.FData.Bump.FileName = m.Bump;
        material.FData.Environ.FileName = m.Environ;
        file.WriteMaterial(material);
    }
    file.Finish();
    return path;
}

std::string MenuTest::LibraryBytes(const std::vector<TTfLibMaterial>& materials)
{
    TTempFolder folder("expected");
    std::string path = folder.Path("expected.mlb");
    {
        TTfMaterialLibFile file(path);
        file.CreateForWrite();
        for (const TTfLibMaterial& material : materials)
            file.WriteMaterial(material);
        file.Finish();
    }
    return ReadFileBytes(path);
}

std::vector<TTfLibMaterial> MenuTest::ReadLibrary(const std::string& path)
{
    TTfMaterialLibFile file(path);
    file.OpenForRead();
    std::vector<TTfLibMaterial> materials;
    while (std::unique_ptr<TTfLibMaterial> material = file.ReadMaterial())
        materials.push_back(*material);
    return materials;
}

TMatGrid* MenuTest::GridOf(const std::string& libraryName) const
{
    for (TMatGrid* grid : Grids)
        if (grid->FLibrary && grid->FLibrary->FName == libraryName)
            return grid;
    return nullptr;
}

POINT MenuTest::CellCentre(TMatGrid* grid, int index)
{
    int cols = grid->ColCount();
    RECT r = grid->CellRect(index % cols, index / cols + 1);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MenuTest::RightClickIn(TWinControl* control, POINT client)
{
    ClickedAt = ScreenPoint(control->Handle(), client.x, client.y);
    SendClick(ClickedAt, true);
    PumpMessages(60);
}
