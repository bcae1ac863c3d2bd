#include "ui/main/MaterialClipboard.h"

TMaterialList MaterialClipboard;
uint8_t MaterialClipboardState = 0;

const char* const NoPreviewMessage =
    "Before using this tool, you must open the Material Preview Window (right-click on any Paint tool).";
const char* const NoActiveMaterialMessage =
    "Cannot create a new material, because trueSpace reports no active material.\r\r"
    "Choose a material from Quillmere or use the inspect tool to establish an active material. Once an active "
    "material is established, you will not see this message again.";

void ClearMaterialClipboard()
{
    MaterialClipboard.clear();
}
