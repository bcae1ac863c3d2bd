// The module's own material clipboard: copies of library materials waiting to
// be pasted into a library. Filled by Copy and Cut, by the image import and by
// the Audition window; emptied into a library only by Paste. It is not the
// system clipboard and outlives the windows that fill it.
#pragma once
#include "matlib/LibMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

using TMaterialList = std::vector<std::unique_ptr<TTfLibMaterial>>;

// The materials to paste, in paste order; the list owns them.
extern TMaterialList MaterialClipboard;

// 0: nothing to paste; 1: filled by Copy, the image import or the Audition
// window; 2: filled by Cut. Paste tests only for 0.
extern uint8_t MaterialClipboardState;

// Frees every material of the clipboard. The state is left as it is: a
// producer that adds nothing keeps the previous state.
void ClearMaterialClipboard();

// What Add Material says when the host's Material Preview Window is not open,
// or when the host has no active material; the Audition window's runs say the
// same for the same states.
extern const char* const NoPreviewMessage;
extern const char* const NoActiveMaterialMessage;
