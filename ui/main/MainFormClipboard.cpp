// The material clipboard's commands on the selection of the grid clicked last
// (Copy, Cut, Paste, Clear) and Add Material, which turns the host's active
// material into a library material photographed from the host's preview.
#include "host/TfApi.h"
#include "host/TfMaterial.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "matlib/PictureReduction.h"
#include "plugin/PreviewFinder.h"
#include "plugin/TsxPlug.h"
#include "ui/main/MainForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/toolkit/Dialogs.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {
// The square of the preview's picture that becomes a thumbnail.
constexpr int PreviewBlock = 74;

// The material's thumbnail from the preview's picture: the block centred
// across the client area and centred below the strip, one row up. A window
// that gives no device context leaves the block black.
void PhotographPreview(HWND preview, int width, int height, int topOffset, TTfLibMaterial& material)
{
    const int x = (width - PreviewBlock - 2) / 2;
    const int y = (height - topOffset - PreviewBlock) / 2 + topOffset - 1;
    TBitmap block(PreviewBlock, PreviewBlock, pf24bit);
    // What bringing the window to the top uncovered is painted before the copy.
    UpdateWindow(preview);
    {
        TWindowCanvas source(preview);
        if (source.Valid()) {
            TBitmapCanvas target(block);
            target.CopyRect(RECT{0, 0, PreviewBlock, PreviewBlock}, source,
                            RECT{x, y, x + PreviewBlock, y + PreviewBlock});
        }
    }
    ReduceToThumbnail({static_cast<const uint8_t*>(block.ScanLine(0)), PreviewBlock, PreviewBlock, block.RowBytes(), 3},
                      material);
}

// The top grid of the page: Grids holds the grids in the order they were
// made, not in the page's order.
TMatGrid* FirstGridOfPage()
{
    if (CurrentPage)
        for (int i = 0; i < CurrentPage->Count(); ++i)
            for (TMatGrid* grid : Grids)
                if (grid->FLibrary && grid->FLibrary->FileKey() == CurrentPage->Key(i))
                    return grid;
    return Grids.empty() ? nullptr : Grids.front();
}
}  // namespace

std::vector<int> TMainForm::SelectedIndexes() const
{
    std::vector<int> indexes;
    if (!ActiveGrid)
        return indexes;
    const TGridRect r = ActiveGrid->Selection();
    const int cols = ActiveGrid->ColCount();
    // The title row and columns outside the grid stand for no material.
    for (int row = std::max(r.Top, 1); row <= r.Bottom; ++row)
        for (int col = std::max(r.Left, 0); col <= std::min(r.Right, cols - 1); ++col)
            indexes.push_back(col + (row - 1) * cols);
    return indexes;
}

bool TMainForm::CopySelectionToClipboard()
{
    ClearMaterialClipboard();
    TLibrary* library = ActiveLibrary();
    if (!library)
        return false;
    std::vector<std::unique_ptr<TTfLibMaterial>> copies;
    try {
        copies = library->CopyMaterials(SelectedIndexes());
    } catch (const EThumbnailFileChanged&) {
        FileChangedUnderCommand(library);
        return false;
    } catch (const std::bad_alloc&) {
        ShowException(std::runtime_error("Not enough memory to copy the materials."));
        return false;
    }
    for (std::unique_ptr<TTfLibMaterial>& copy : copies)
        MaterialClipboard.push_back(std::move(copy));
    return true;
}

void TMainForm::CopyItemClick(TObject*)
{
    MaterialClipboardState = 0;
    if (CopySelectionToClipboard())
        MaterialClipboardState = 1;
}

void TMainForm::CutItemClick(TObject*)
{
    MaterialClipboardState = 0;
    if (!CopySelectionToClipboard())
        return;
    ClearItemClick(this);
    MaterialClipboardState = 2;
}

void TMainForm::ClearItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library || !PrepareToChange(library))
        return;
    MaterialClipboardState = 0;
    for (int index : SelectedIndexes()) {
        std::unique_ptr<TTfLibMaterial> removed = library->SetMaterial(index, nullptr);
        if (removed && removed.get() == ActiveMaterial)
            ActiveMaterial = nullptr;
    }
    library->Pack();
    library->FModified = true;
    FormResize();
}

void TMainForm::PasteItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library || MaterialClipboardState == 0 || !PrepareToChange(library))
        return;
    // In front of the clicked material; after the last one when the click was
    // on the last material, on an empty cell or on no single cell.
    int position = ActiveIndex >= library->Count() - 1 ? -1 : ActiveIndex;
    const int first = position < 0 ? library->Count() : position;
    int pasted = 0;
    for (const std::unique_ptr<TTfLibMaterial>& item : MaterialClipboard) {
        try {
            std::unique_ptr<TTfLibMaterial> copy = item->Clone();
            if (position < 0) {
                library->Add(std::move(copy));
            } else {
                library->Insert(position, std::move(copy));
                ++position;
            }
            ++pasted;
        } catch (const std::exception&) {
            // A copy that cannot be made is left out; the others still go in.
        }
    }
    library->FModified = true;
    FormResize();
    if (pasted > 0)
        ScrollToMaterials(ActiveGrid, first, first + pasted - 1);
}

void TMainForm::AddMaterialButtonClick(TObject*)
{
    if (!ActiveGrid)
        ActiveGrid = FirstGridOfPage();
    TLibrary* library = ActiveLibrary();
    if (!library)
        return;
    int width = 0, height = 0, topOffset = 0;
    HWND preview = FindPreviewWindowEx(TsxPlug ? TsxPlug->FMainViewWnd : nullptr, width, height, topOffset);
    if (!preview) {
        ShowMessage(NoPreviewMessage);
        return;
    }
    if (!TfApi->FScene.ActiveMaterial().IsValid()) {
        ShowMessage(NoActiveMaterialMessage);
        return;
    }
    if (!PrepareToChange(library))
        return;
    HostMaterial->CopyActive();
    auto material = std::make_unique<TTfLibMaterial>();
    material->ReadFromMaterial(*HostMaterial);
    material->FName = "Untitled";
    PhotographPreview(preview, width, height, topOffset, *material);
    library->Add(std::move(material));
    library->FModified = true;
    FormResize();
    ScrollToMaterials(ActiveGrid, library->Count() - 1, library->Count() - 1);
}
