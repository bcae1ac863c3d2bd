// A new control of a test's form, placed at a rectangle of its parent.
#pragma once
#include "ui/toolkit/Controls.h"

template <typename T>
T* PlaceControl(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}
