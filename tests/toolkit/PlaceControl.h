// The toolkit's PlaceControl: a new control of a test's form, placed at a
// rectangle of its parent.
#pragma once
#include "ui/toolkit/Controls.h"
