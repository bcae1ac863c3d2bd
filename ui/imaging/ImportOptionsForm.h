// The import options dialog: the properties every material of one image
// import shares. It only holds the controls; what they mean and where their
// values come from is in ImportOptions.h. Created once and kept, so that the
// controls keep the user's last choice.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/imaging/ImportOptions.h"
#include "ui/toolkit/ComCtrls.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/StdCtrls.h"

class TImportOptionsForm : public TTsxForm {
public:
    explicit TImportOptionsForm(TComponent* owner);
    ~TImportOptionsForm() override;

    // The controls' values, and the controls set to values.
    TImportOptions Options();
    void SetOptions(const TImportOptions& options);

    TGroupBox* FacetGroup;
    TComboBox* FacetBox;
    TGroupBox* ShadeGroup;
    TComboBox* ShadeBox;
    TGroupBox* OptionsGroup;
    TCheckBox* OverlayBox;
    TCheckBox* AnimateBox;
    TGroupBox* SurfaceGroup;
    TImage *AmbImage, *ShiImage, *RoughImage, *TransImage, *RefImage;
    TTrackBar *AmbBar, *ShiBar, *RoughBar, *TransBar, *RefBar;
    TGroupBox* URepeatsGroup;
    TEdit* Edit1;
    TUpDown* USpin;
    TGroupBox* VRepeatsGroup;
    TEdit* Edit2;
    TUpDown* VSpin;
    TGroupBox* AmplitudeGroup;
    TEdit* AmpEdit;
    TRadioGroup* ImportGroup;
    TCheckBox* FullPathsBox;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

private:
    void BuildSurface();
};

// Created on first use with the application as owner; nullptr until then.
extern TImportOptionsForm* ImportOptionsForm;
