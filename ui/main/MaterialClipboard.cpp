#include "ui/main/MaterialClipboard.h"

TMaterialList MaterialClipboard;
uint8_t MaterialClipboardState = 0;

void ClearMaterialClipboard()
{
    MaterialClipboard.clear();
}
