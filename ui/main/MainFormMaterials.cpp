// The material menu and its commands on the material last clicked: apply it,
// rename it, view its images and put one of them on the host's active material.
#include "host/TfMaterial.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "rtl/FolderTools.h"
#include "ui/audition/AuditionForm.h"
#include "ui/imaging/ImageViewForm.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/MainForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/main/RenameForm.h"

void TMainForm::BuildMaterialMenu()
{
    MatPopup = new TPopupMenu(this);
    MatPopup->Name = "MatPopup";
    MatPopup->OnPopup = [this](TObject* s) { MatPopupPopup(s); };
    auto add = [this](const char* name, const char* caption, void (TMainForm::*handler)(TObject*) = nullptr,
                      const char* shortCut = "") {
        TNotifyEvent onClick;
        if (handler)
            onClick = [this, handler](TObject* s) { (this->*handler)(s); };
        TMenuItem* item = MatPopup->Add(name, caption, onClick);
        item->ShortCutText = shortCut;
        return item;
    };
    NameItem = add("NameItem", "Select Name", &TMainForm::NameItemClick);
    RenameItem = add("RenameItem", "Rename", &TMainForm::RenameItemClick);
    D1 = add("D1", "-");
    ViewTextureItem = add("ViewTextureItem", "View Texture", &TMainForm::ViewTextureItemClick, "Ctrl+T");
    ViewBumpItem = add("ViewBumpItem", "View Bump", &TMainForm::ViewBumpItemClick, "Ctrl+B");
    ViewEnvItem = add("ViewEnvItem", "View Environment", &TMainForm::ViewEnvItemClick, "Ctrl+E");
    D2 = add("D2", "-");
    SelectTextureItem = add("SelectTextureItem", "Select Texture", &TMainForm::SelectTextureItemClick);
    SelectBumpItem = add("SelectBumpItem", "Select Bump", &TMainForm::SelectBumpItemClick);
    SelectEnvItem = add("SelectEnvItem", "Select Environment", &TMainForm::SelectEnvItemClick);
    D3 = add("D3", "-");
    TexAsBumpItem = add("TexAsBumpItem", "Install Tex as Bump", &TMainForm::TexAsBumpItemClick);
    BumpAsTexItem = add("BumpAsTexItem", "Install Bump As Tex", &TMainForm::BumpAsTexItemClick);
    EnvAsTexItem = add("EnvAsTexItem", "Install Env As Tex", &TMainForm::EnvAsTexItemClick);
    EnvAsTexItem->Visible = false;
    D4 = add("D4", "-");
    CopyItem = add("CopyItem", "Copy", &TMainForm::CopyItemClick, "Ctrl+C");
    CutItem = add("CutItem", "Cut", &TMainForm::CutItemClick, "Ctrl+X");
    PasteItem = add("PasteItem", "Paste", &TMainForm::PasteItemClick, "Ctrl+V");
    ClearItem = add("ClearItem", "Clear", &TMainForm::ClearItemClick, "Ctrl+D");
    D5 = add("D5", "-");
    NewLibraryItem = add("NewLibraryItem", "New Library...", &TMainForm::NewLibraryItemClick);
    SaveLibraryItem = add("SaveLibraryItem", "Save Library", &TMainForm::SaveLibraryItemClick);
    SaveLibraryAsItem = add("SaveLibraryAsItem", "Save Library As...", &TMainForm::SaveLibraryAsItemClick);
    RevertLibraryItem = add("RevertLibraryItem", "Revert Library", &TMainForm::RevertLibraryItemClick);
    D6 = add("D6", "-");
    HideLibraryItem = add("HideLibraryItem", "Hide Library", &TMainForm::HideLibraryItemClick);
    SelectFolderItem = add("SelectFolderItem", "Select Containing Folder", &TMainForm::SelectFolderItemClick);
    FindMaterialItem = add("FindMaterialItem", "Find Material...", &TMainForm::FindMaterialItemClick, "Ctrl+F");
    ImportImagesItem =
        add("ImportImagesItem", "Import Images (*.bmp; *.tga; *.jpg)", &TMainForm::ImportTexturesItemClick);
    AuditionMaterialsItem = add("AuditionMaterialsItem", "Audition Materials", &TMainForm::AuditionButtonClick);
}

void TMainForm::MatGridClick(TMatGrid* sender, int index, TMouseButton button)
{
    ActiveGrid = sender;
    ActiveIndex = index;
    ActiveMaterial = sender->FLibrary ? sender->FLibrary->GetMaterial(index) : nullptr;
    if (button == mbRight) {
        POINT at = CursorPos();
        MatPopup->Popup(at.x, at.y);
        return;
    }
    if (ActiveMaterial)
        ApplyLibraryMaterial(ActiveMaterial->FData);
}

void TMainForm::ScrollerMouseUp(TObject*, TMouseButton button, int, int x, int y)
{
    if (button != mbRight)
        return;
    ActiveMaterial = nullptr;
    POINT at = Scroller->ClientToScreen(POINT{x, y});
    MatPopup->Popup(at.x, at.y);
}

namespace {
void ShowItem(TMenuItem* item, bool visible, const std::string& caption = "")
{
    item->Visible = visible;
    if (visible && !caption.empty())
        item->Caption = caption;
}
}  // namespace

void TMainForm::MatPopupPopup(TObject*)
{
    TTfLibMaterial* m = ActiveMaterial;
    const std::string noName;
    const std::string& t = m ? m->FData.Texture.FileName : noName;
    const std::string& b = m ? m->FData.Bump.FileName : noName;
    const std::string& e = m ? m->FData.Environ.FileName : noName;
    std::string tFile = ExtractFileName(t), bFile = ExtractFileName(b), eFile = ExtractFileName(e);

    ShowItem(NameItem, m, m ? "Select Material \"" + m->FName + "\"" : "");
    ShowItem(RenameItem, m, m ? "Rename Material \"" + m->FName + "\"" : "");
    ShowItem(D1, m);
    ShowItem(ViewTextureItem, !t.empty(), "View Tex:  " + tFile);
    ShowItem(ViewBumpItem, !b.empty(), "View Bump:  " + bFile);
    ShowItem(ViewEnvItem, !e.empty(), "View Env:  " + eFile);
    bool anyImage = !t.empty() || !b.empty() || !e.empty();
    ShowItem(D2, anyImage);
    ShowItem(SelectTextureItem, !t.empty(), "Select Tex:  " + tFile + " (" + t + ")");
    ShowItem(SelectBumpItem, !b.empty(), "Select Bump:  " + bFile + " (" + b + ")");
    ShowItem(SelectEnvItem, !e.empty(), "Select Env:  " + eFile + " (" + e + ")");
    ShowItem(D3, anyImage);
    ShowItem(TexAsBumpItem, !t.empty(), "Tex -> Bump (" + tFile + ")");
    ShowItem(BumpAsTexItem, !b.empty(), "Bump -> Tex (" + bFile + ")");
    ShowItem(EnvAsTexItem, !e.empty(), "Env -> Tex (" + eFile + ")");
    ShowItem(D4, anyImage);

    bool selection = false;
    if (ActiveGrid && m) {
        TGridRect r = ActiveGrid->Selection();
        selection = r.Left <= r.Right && r.Top <= r.Bottom && r.Left >= 0 && r.Top > 0;
    }
    ShowItem(CopyItem, selection);
    ShowItem(CutItem, selection);
    ShowItem(ClearItem, selection);
    ShowItem(PasteItem, ActiveGrid && MaterialClipboardState != 0);
    ShowItem(D5, PasteItem->Visible || CopyItem->Visible);

    TLibrary* library = ActiveLibrary();
    for (TMenuItem* item : {HideLibraryItem, SaveLibraryItem, SaveLibraryAsItem, RevertLibraryItem})
        item->Enabled = false;
    if (library) {
        HideLibraryItem->Enabled = true;
        HideLibraryItem->Caption = "Hide library \"" + library->FFileName + "\"";
        SaveLibraryItem->Enabled = library->FModified;
        SaveLibraryAsItem->Enabled = true;
        RevertLibraryItem->Enabled = true;
    }
    for (TMenuItem* item : {NewLibraryItem, FindMaterialItem, ImportImagesItem, AuditionMaterialsItem}) {
        item->Visible = true;
        item->Enabled = true;
    }
    SelectFolderItem->Visible = PanelPageProps->Visible();
}

TLibrary* TMainForm::ActiveLibrary() const
{
    return ActiveGrid ? ActiveGrid->FLibrary : nullptr;
}


void TMainForm::NameItemClick(TObject*)
{
    if (!ActiveMaterial)
        return;
    HostMaterial->CopyActive();
    HostMaterial->SetData(ActiveMaterial->FData);
    HostMaterial->Activate();
}

void TMainForm::RenameItemClick(TObject*)
{
    TTfLibMaterial* material = ActiveMaterial;
    TLibrary* library = ActiveLibrary();
    if (!material || !library)
        return;
    if (!RenameForm)
        RenameForm = new TRenameForm(Application);
    RenameForm->OldNameEdit->SetText(material->FName);
    RenameForm->NewNameEdit->SetText(material->FName);
    // The material may have gone while the dialog was open.
    if (RenameForm->ShowModal() != mrOk || material != ActiveMaterial || !PrepareToChange(library))
        return;
    material->FName = RenameForm->NewNameEdit->Text();
    library->FModified = true;
    FormResize();
}

void TMainForm::ShowMaterialImage(const std::string& fileName)
{
    if (!ImageViewForm)
        ImageViewForm = new TImageViewForm(Application);
    ImageViewForm->ShowImage(fileName);
}

void TMainForm::ViewTextureItemClick(TObject*)
{
    if (ActiveMaterial)
        ShowMaterialImage(ActiveMaterial->FData.Texture.FileName);
}

void TMainForm::ViewBumpItemClick(TObject*)
{
    if (ActiveMaterial)
        ShowMaterialImage(ActiveMaterial->FData.Bump.FileName);
}

void TMainForm::ViewEnvItemClick(TObject*)
{
    if (ActiveMaterial)
        ShowMaterialImage(ActiveMaterial->FData.Environ.FileName);
}

bool TMainForm::ViewFirstImage()
{
    if (!ActiveMaterial)
        return false;
    const TTfMaterialData& data = ActiveMaterial->FData;
    if (!data.Texture.FileName.empty())
        ViewTextureItemClick(this);
    else if (!data.Bump.FileName.empty())
        ViewBumpItemClick(this);
    else if (!data.Environ.FileName.empty())
        ViewEnvItemClick(this);
    return true;
}

void TMainForm::InstallImage(void (TTfMaterial::*assign)(const std::string&), const std::string& fileName)
{
    // A copy: resolving the name may ask the user, and the material may go meanwhile.
    std::string name = fileName;
    HostMaterial->CopyActive();
    ((*HostMaterial).*assign)(name);
    HostMaterial->Activate();
}

void TMainForm::SelectTextureItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignTextureFile, ActiveMaterial->FData.Texture.FileName);
}

void TMainForm::SelectBumpItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignBumpFile, ActiveMaterial->FData.Bump.FileName);
}

void TMainForm::SelectEnvItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignEnvrFile, ActiveMaterial->FData.Environ.FileName);
}

void TMainForm::TexAsBumpItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignBumpFile, ActiveMaterial->FData.Texture.FileName);
}

void TMainForm::BumpAsTexItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignTextureFile, ActiveMaterial->FData.Bump.FileName);
}

void TMainForm::EnvAsTexItemClick(TObject*)
{
    if (ActiveMaterial)
        InstallImage(&TTfMaterial::AssignTextureFile, ActiveMaterial->FData.Environ.FileName);
}

void TMainForm::ImportTexturesItemClick(TObject*)
{
    if (!TextureForm)
        TextureForm = new TTextureForm(Application, *HostMaterial, BarsImage->Picture);
    TextureForm->ShowForm();
}

void TMainForm::AuditionButtonClick(TObject*)
{
    ShowAuditionForm();
}
