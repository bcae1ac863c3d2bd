#include "ui/main/RenameForm.h"

TRenameForm* RenameForm = nullptr;

namespace {
TLabel* FieldLabel(TRenameForm* form, const std::string& text, int top)
{
    auto* label = PlaceControl<TLabel>(form, form, 8, top, 120, 16);
    label->SetCaption(text);
    label->SetFont(TFont{"Arial", 14, fsBold | fsItalic, clBlack});
    return label;
}

TEdit* NameEdit(TRenameForm* form, int top)
{
    return PlaceControl<TEdit>(form, form, 8, top, 265, 21);
}
}  // namespace

TRenameForm::TRenameForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Rename");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetBounds(0, 0, 291, 152);
    Position = poScreenCenter;
    SetFont(TFont{"Arial", 13, 0, clBlack});

    Label2 = FieldLabel(this, "New name:", 4);
    NewNameEdit = NameEdit(this, 21);
    Label1 = FieldLabel(this, "Old name:", 46);
    OldNameEdit = NameEdit(this, 63);
    OldNameEdit->SetEnabled(false);
    OldNameEdit->SetColor(clBtnFace);

    BitBtn2 = PlaceControl<TBitBtn>(this, this, 8, 93, 90, 25);
    BitBtn2->SetKind(bkCancel);
    BitBtn1 = PlaceControl<TBitBtn>(this, this, 183, 93, 90, 25);
    BitBtn1->SetKind(bkOK);
    BitBtn1->SetCaption("Apply");

    // Each time it opens the new name is ready to be typed over.
    OnShow = [this](TObject*) {
        SetActiveControl(NewNameEdit);
        NewNameEdit->SelectAll();
    };
    DoCreate();
}

TRenameForm::~TRenameForm()
{
    if (RenameForm == this)
        RenameForm = nullptr;
}
