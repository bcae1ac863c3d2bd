// The about box: the module's name and version and a link to the maker.
#pragma once
#include "plugin/TsxForm.h"

class TMyAboutForm : public TTsxForm {
public:
    explicit TMyAboutForm(TComponent* owner);
};
