// The controls of the main window, created in the order their alignment needs.
#include "ui/main/Glyphs.h"
#include "ui/main/MainForm.h"

namespace {
TFont ArialFont(int height, int style = 0)
{
    return TFont{"Arial", height, style, clBlack};
}

TImage* ImageButton(TComponent* owner, TWinControl* parent, TAlign align, int width, int height, TGlyph glyph,
                    const std::string& hint)
{
    auto* image = new TImage(owner);
    image->SetParent(parent);
    image->SetBounds(0, 0, width, height);
    image->SetAlign(align);
    image->Hint = hint;
    DrawGlyph(image->Picture, glyph, width, height);
    return image;
}

TSpeedButton* PageButton(TComponent* owner, TWinControl* parent, int left, TGlyph glyph, const std::string& hint)
{
    auto* button = new TSpeedButton(owner);
    button->SetParent(parent);
    button->SetBounds(left, 2, 20, 20);
    button->Hint = hint;
    DrawGlyph(button->Glyph, glyph, 16, 16);
    return button;
}

TGroupBox* Group(TComponent* owner, TWinControl* parent, const std::string& caption, TAlign align, int height)
{
    auto* group = PlaceAligned<TGroupBox>(owner, parent, align, height);
    group->SetCaption(caption);
    group->SetFont(ArialFont(9, fsItalic));
    return group;
}
}  // namespace

void TMainForm::BuildLayout()
{
    SetCaption("Quillmere 2.0");
    SetColor(clGray);
    SetFont(ArialFont(9));
    ShowHint = true;
    KeyPreview = true;
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetBounds(217, 151, 422, 431);
    SetClientSize(414, 403);

    Panel1 = PlaceAligned<TPanel>(this, this, alBottom, 11);
    Panel1->SetFont(ArialFont(9, fsItalic));
    HelpImage = ImageButton(this, Panel1, alLeft, 16, 11, glHelp, "Quillmere Help");
    HelpImage->OnClick = [this](TObject* s) { HelpImageClick(s); };

    PanelPageProps = PlaceAligned<TPanel>(this, this, alRight, 197);
    PanelLeft = PlaceAligned<TPanel>(this, this, alClient);

    PanelTabs = PlaceAligned<TPanel>(this, PanelLeft, alTop, 20);
    PanelTabs->SetColor(clSilver);
    MoreButton = ImageButton(this, PanelTabs, alRight, 26, 20, glMore, "Show/Hide Libraries");
    MoreButton->OnClick = [this](TObject* s) { MoreButtonClick(s); };
    LibraryTabs = PlaceAligned<TTabControl>(this, PanelTabs, alClient);
    LibraryTabs->SetFont(ArialFont(9));
    LibraryTabs->OnChange = [this](TObject* s) { LibraryTabsChange(s); };
    LibraryCombo = new TComboBox(this);
    LibraryCombo->Style = csDropDownList;
    LibraryCombo->ItemHeight = 12;
    LibraryCombo->Hide();
    LibraryCombo->SetParent(PanelTabs);
    LibraryCombo->OnChange = [this](TObject* s) { LibraryComboChange(s); };

    PanelTopToolbar = PlaceAligned<TPanel>(this, PanelLeft, alTop, 17);
    PanelTopToolbar->SetColor(clSilver);
    BuildToolbar(PanelTopToolbar, TopButtons, false);
    PanelLeftToolbar = new TPanel(this);
    PanelLeftToolbar->Hide();
    PanelLeftToolbar->SetParent(PanelLeft);
    PanelLeftToolbar->SetWidth(21);
    PanelLeftToolbar->SetAlign(alLeft);
    PanelLeftToolbar->SetColor(clSilver);
    BuildToolbar(PanelLeftToolbar, LeftButtons, true);

    Scroller = PlaceAligned<TScrollBox>(this, PanelLeft, alClient);
    Scroller->SetColor(clGray);
    Scroller->ScrollStep = 32;
    PanelScroll = new TPanel(this);
    PanelScroll->SetParent(Scroller);
    BarsImage = new TImage(this);
    BarsImage->SetParent(PanelScroll);
    BarsImage->SetBounds(0, 0, 56, 56);
    BarsImage->Hide();
    DrawStripes(BarsImage->Picture);

    BuildSidePanel();
    BuildActionMenu();
    BuildMaterialMenu();
    BuildLibraryCommands();
    Scroller->OnMouseUp = [this](TObject* s, TMouseButton b, int shift, int x, int y) {
        ScrollerMouseUp(s, b, shift, x, y);
    };
    for (TControl* c : {static_cast<TControl*>(PanelTabs), static_cast<TControl*>(LibraryTabs),
                        static_cast<TControl*>(MoreButton), static_cast<TControl*>(PanelTopToolbar),
                        static_cast<TControl*>(PanelLeftToolbar)})
        c->PopupMenu = ActionMenu;
}

void TMainForm::BuildToolbar(TPanel* bar, TToolbarButtons& b, bool vertical)
{
    struct TToolButtonInfo {
        TImage** Slot;
        TGlyph Glyph;
        const char* Hint;
        int Width, Height;  // horizontal width, vertical height
    };
    const TToolButtonInfo buttons[] = {
        {&b.ZoomOut, glZoomOut, "Smaller Thumbnails (-)", 18, 20},
        {&b.ZoomIn, glZoomIn, "Larger Thumbnails (+)", 22, 24},
        {&b.AddMaterial, glAddMaterial, "Add Material", 38, 42},
        {&b.RemoveMaterial, glRemoveMaterial, "Remove Material", 40, 42},
        {&b.NewLibrary, glNewLibrary, "New Library", 28, 26},
        {&b.Import, glImport, "Import Images (*.bmp; *.tga; *.jpg)", 26, 26},
        {&b.Audition, glAudition, "Audition Tool", 26, 26},
    };
    for (const TToolButtonInfo& button : buttons) {
        int width = vertical ? 21 : button.Width, height = vertical ? button.Height : 17;
        *button.Slot = ImageButton(this, bar, vertical ? alTop : alLeft, width, height, button.Glyph, button.Hint);
    }
    b.ZoomOut->OnClick = [this](TObject* s) { ZoomOutButtonClick(s); };
    b.ZoomIn->OnClick = [this](TObject* s) { ZoomInButtonClick(s); };
    // Each press adds or removes once more, the second of a double click too.
    b.AddMaterial->OnClick = b.AddMaterial->OnDblClick = [this](TObject* s) { AddMaterialButtonClick(s); };
    b.RemoveMaterial->OnClick = b.RemoveMaterial->OnDblClick = [this](TObject* s) { ClearItemClick(s); };
    b.NewLibrary->OnClick = [this](TObject* s) { NewLibraryItemClick(s); };
    b.Import->OnClick = [this](TObject* s) { ImportTexturesItemClick(s); };
    b.Audition->OnClick = [this](TObject* s) { AuditionButtonClick(s); };
}

void TMainForm::BuildSidePanel()
{
    TWinControl* side = PanelPageProps;
    PageGroup = Group(this, side, "Library Pages", alTop, 39);
    auto* pageLeft = PlaceAligned<TPanel>(this, PageGroup, alLeft, 44);
    NewPageButton = PageButton(this, pageLeft, 2, glNewPage, "New Page");
    DeletePageButton = PageButton(this, pageLeft, 22, glDeletePage, "Delete Page");
    auto* pageRight = PlaceAligned<TPanel>(this, PageGroup, alRight, 44);
    PromotePageButton = PageButton(this, pageRight, 2, glPromote, "Promote Tab");
    DemotePageButton = PageButton(this, pageRight, 22, glDemote, "Demote Tab");
    auto* pageMiddle = PlaceAligned<TPanel>(this, PageGroup, alClient);
    PageNameEdit = PlaceAligned<TEdit>(this, pageMiddle, alClient);
    PageNameEdit->Hint = "Page Name";
    PageNameEdit->SetFont(ArialFont(11));
    NewPageButton->OnClick = [this](TObject* s) { NewPageItemClick(s); };
    DeletePageButton->OnClick = [this](TObject* s) { DeletePageButtonClick(s); };
    PromotePageButton->OnClick = [this](TObject* s) { PromotePageButtonClick(s); };
    DemotePageButton->OnClick = [this](TObject* s) { DemotePageButtonClick(s); };
    PageNameEdit->OnChange = [this](TObject* s) { PageNameEditChange(s); };

    GroupBox2 = Group(this, side, "Recent Folders", alTop, 38);
    FolderCombo = PlaceAligned<TComboBox>(this, GroupBox2, alTop, 21);
    FolderCombo->Style = csDropDown;
    FolderCombo->OnChange = [this](TObject* s) { FolderComboChange(s); };

    GroupBox4 = Group(this, side, "Drives", alTop, 33);
    DriveCombo = PlaceAligned<TDriveComboBox>(this, GroupBox4, alTop, 19);

    GroupBox1 = Group(this, side, "Folders", alTop, 105);
    DirectoryListBox = PlaceAligned<TDirectoryListBox>(this, GroupBox1, alClient);
    DirectoryListBox->ItemHeight = 16;
    DirectoryListBox->DriveCombo = DriveCombo;
    DriveCombo->DirList = DirectoryListBox;
    DirectoryListBox->OnChange = [this](TObject* s) { DirectoryListBoxChange(s); };

    Splitter = PlaceAligned<TSplitter>(this, side, alTop, 4);
    Splitter->SetColor(clBlack);

    PanelCheckButtons = PlaceAligned<TPanel>(this, side, alBottom, 21);
    CheckAllButton = PlaceAligned<TBitBtn>(this, PanelCheckButtons, alLeft, 65);
    CheckAllButton->SetCaption("All");
    DrawGlyph(CheckAllButton->Glyph, glCheckAll, 14, 14);
    CheckNoneButton = PlaceAligned<TBitBtn>(this, PanelCheckButtons, alLeft, 65);
    CheckNoneButton->SetCaption("None");
    DrawGlyph(CheckNoneButton->Glyph, glCheckNone, 14, 14);
    InvertButton = PlaceAligned<TBitBtn>(this, PanelCheckButtons, alClient);
    InvertButton->SetCaption("Invert");
    DrawGlyph(InvertButton->Glyph, glInvert, 14, 14);
    CheckAllButton->OnClick = [this](TObject* s) { CheckAllButtonClick(s); };
    CheckNoneButton->OnClick = [this](TObject* s) { CheckNoneButtonClick(s); };
    InvertButton->OnClick = [this](TObject* s) { InvertButtonClick(s); };

    GroupBox3 = Group(this, side, "Libraries", alClient, 0);
    CheckListBox = PlaceAligned<TCheckListBox>(this, GroupBox3, alClient);
    CheckListBox->ItemHeight = 12;
    CheckListBox->SetFont(ArialFont(9));
    CheckListBox->OnClickCheck = [this](TObject* s) { CheckListBoxClickCheck(s); };
}

void TMainForm::BuildActionMenu()
{
    ActionMenu = new TPopupMenu(this);
    ActionMenu->OnPopup = [this](TObject* s) { ActionMenuPopup(s); };
    LibrariesItem = ActionMenu->Add("LibrariesItem", "Libraries", [this](TObject* s) { LibrariesItemClick(s); });
    ActionMenu->Add("N1", "-");
    ShowToolbarItem = ActionMenu->Add("ShowToolbarItem", "Toolbar", [this](TObject* s) { ShowToolbarItemClick(s); });
    ShowToolbarItem->Checked = true;
    ToolbarItem = ActionMenu->Add("ToolbarItem", "Left Toolbar", [this](TObject* s) { ToolbarItemClick(s); });
    ListItem = ActionMenu->Add("ListItem", "Select Pages via List", [this](TObject* s) { ListItemClick(s); });
    ActionMenu->Add("N2", "-");
    SmallTitleItem = ActionMenu->Add("SmallTitleItem", "Small Title Bar", [this](TObject* s) { SmallTitleItemClick(s); });
    ActionMenu->Add("N3", "-");
    FindItem = ActionMenu->Add("FindItem", "Find Material...", [this](TObject* s) { FindMaterialItemClick(s); });
    FindItem->ShortCutText = "Ctrl+F";
}
