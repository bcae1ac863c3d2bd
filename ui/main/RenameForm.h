// The rename dialog: a library material's old name, shown for reference, and
// the new name the caller reads back when the dialog returns OK.
#pragma once
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/StdCtrls.h"

class TRenameForm : public TForm {
public:
    explicit TRenameForm(TComponent* owner);
    ~TRenameForm() override;

    TLabel* Label2;
    TEdit* NewNameEdit;
    TLabel* Label1;
    TEdit* OldNameEdit;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn1;
};

// Created on first use with the application as owner; nullptr until then.
extern TRenameForm* RenameForm;
