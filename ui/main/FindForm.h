// The Find Material window: a box for words of a material's name, and every
// material of the librarian's folder and page whose name holds them all, with
// its thumbnail and its library. A click applies the material; a right click
// offers to show it in its library. Not modal; it frees itself when closed.
#pragma once
#include "library/MaterialSearch.h"
#include "matlib/LibMaterial.h"
#include "plugin/TsxForm.h"
#include "ui/main/FoundGrid.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StdCtrls.h"

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The thumbnails of found materials read from their files, the least
// recently drawn giving way first.
class TFoundThumbnails {
public:
    explicit TFoundThumbnails(size_t capacity) : FCapacity(capacity) {}
    const TTfLibMaterial* Find(uint64_t key);
    void Put(uint64_t key, const TTfLibMaterial& thumbnail);

private:
    using TItem = std::pair<uint64_t, std::unique_ptr<TTfLibMaterial>>;
    size_t FCapacity;
    std::list<TItem> FItems;  // most recently used first
    std::unordered_map<uint64_t, std::list<TItem>::iterator> FPlaces;
};

class TFindForm : public TTsxForm {
public:
    explicit TFindForm(TComponent* owner);
    ~TFindForm() override;

    // The librarian window's libraries, page or folder changed: the results
    // follow once the change is done.
    void LibrariesChanged();
    // The box takes the focus with its text selected, so that typing replaces it.
    void FocusFindEdit();

    TEdit* FindEdit;
    TFoundGrid* FoundGrid;
    TPanel* StatusPanel;
    TPopupMenu* FoundPopup;
    TMenuItem* ShowInLibraryItem;

    // What the window shows: the materials found, in order, and where they are.
    const std::vector<TFoundMaterial>& Results() const { return FResults; }
    const TMaterialIndex& Index() const { return FIndex; }
    const std::string& StatusText() const { return FStatus; }

    void FindEditChange(TObject* sender);
    void FoundGridClick(int index, TMouseButton button);
    void FoundPopupPopup(TObject* sender);
    void ShowInLibraryItemClick(TObject* sender);
    void FormKeyDown(TObject* sender, WORD& key, int shift);
    void FormKeyPress(TObject* sender, char& key);
    void FormClose(TObject* sender, TCloseAction& action);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildLayout();
    void PlaceBesideLibrarian();
    // Finds the materials for the box's words; keepView: the same search
    // again, the view and selection staying where they can.
    void Search(bool keepView);
    void PostRefresh();
    // False (and no results, a search to come) when a loaded library of the
    // index is no longer the librarian's.
    bool ResultsUsable();
    void PostMoreThumbnails();
    void UpdateStatus();
    void ApplyResult(int index);
    void PrepareThumbnails(int first, int last);
    const TTfLibMaterial* Thumbnail(const TFoundMaterial& found);
    // The found material's thumbnail in its cell; false when its pixels
    // cannot be had now (not read yet, or their file changed).
    bool DrawThumbnail(TCanvas& canvas, const TFoundMaterial& found, const RECT& cell);
    void DrawFound(TCanvas& canvas, int index, const RECT& cell, const RECT& band, bool selected);

    TMaterialIndex FIndex;
    std::vector<TFoundMaterial> FResults;
    std::string FStatus;
    bool FStale = true;  // the index wants an update before the next search
    bool FRefreshPosted = false;
    bool FMorePosted = false;
    TFoundThumbnails FThumbnails;
    std::set<uint64_t> FNoThumbnails;  // files whose thumbnails could not be read (ReadNumber)
    TTfLibMaterial FNoThumbnail;  // drawn for a thumbnail that cannot be read
};

// The one window while it is open; nullptr otherwise.
extern TFindForm* FindForm;
