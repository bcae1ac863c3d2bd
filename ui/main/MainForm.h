// The librarian window.
#pragma once
#include "plugin/TsxForm.h"

class TMainForm : public TTsxForm {
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    void Cleanup() override;

private:
    void FormClose(TObject* sender, TCloseAction& action);
};
