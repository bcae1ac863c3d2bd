// Base class of the module's own windows: owned by the host's main view
// window, with the three notification hooks the plug-in object calls.
#pragma once
#include "ui/toolkit/Forms.h"

class TTsxForm : public TForm {
public:
    explicit TTsxForm(TComponent* owner) : TForm(owner) {}

    virtual void OnTsxDeactivate() {}
    virtual void OnTsxRightClick() {}
    virtual void Cleanup() {}

protected:
    void CreateParams(TCreateParams& params) override;
};
