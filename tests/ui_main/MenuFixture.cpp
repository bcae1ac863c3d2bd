#include "tests/ui_main/MenuFixture.h"

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "rtl/FolderTools.h"
#include "ui/toolkit/SaveDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    RECT r = grid->MaterialCellRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MenuTest::ClickMaterial(TMatGrid* grid, int index)
{
    SendClick(grid->ClientToScreen(CellCentre(grid, index)));
    PumpMessages(60);
}

bool MenuTest::ThumbnailOnScreen(TMatGrid* grid, int index)
{
    const TTfLibMaterial* material = grid->FLibrary ? grid->FLibrary->GetMaterial(index) : nullptr;
    RECT cell = grid->MaterialCellRect(index);
    POINT middle = grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    if (!material || WindowFromPoint(middle) != grid->Handle())
        return false;
    PumpMessages();
    HDC dc = GetDC(grid->Handle());
    bool shown = true;
    // Off the thumbnails' white diagonal; thumbnails are drawn 4 pixels into the cell.
    for (POINT p : {POINT{40, 10}, POINT{10, 40}, POINT{50, 30}}) {
        COLORREF got = GetPixel(dc, cell.left + 4 + p.x, cell.top + 4 + p.y - grid->SliceTop());
        uint32_t want = Unpack565(material->FImage[p.y * ThumbSize + p.x]);
        for (int shift : {0, 8, 16})
            shown = shown && got != CLR_INVALID && std::abs(int(got >> shift & 255) - int(want >> shift & 255)) <= 8;
    }
    ReleaseDC(grid->Handle(), dc);
    return shown;
}

int MenuTest::EndOfPage() const
{
    return Form()->Scroller->ContentHeight() - Form()->Scroller->ClientHeight();
}

void MenuTest::WheelToTheEnd(int notches, const std::function<void()>& each)
{
    TScrollBox* scroller = Form()->Scroller;
    SendMouseMove(scroller->ClientToScreen(POINT{20, scroller->ClientHeight() / 2}));
    const int end = notches < 0 ? EndOfPage() : 0;
    while (scroller->Position() != end) {
        const int before = scroller->Position();
        SendWheel(notches);
        // A slow machine may take a while for a turn.
        for (DWORD start = GetTickCount(); scroller->Position() == before && GetTickCount() - start < 2000;)
            PumpMessages(1);
        if (each)
            each();
        if (scroller->Position() == before)
            return;
    }
}

void MenuTest::RightClickIn(TWinControl* control, POINT client)
{
    ClickedAt = control->ClientToScreen(client);
    SendClick(ClickedAt, true);
    PumpMessages(60);
}
