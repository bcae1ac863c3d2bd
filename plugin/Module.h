// The module's start-up and unload, in the order the units run them. The
// DLL entry point calls these; in-process tests call them too.
#pragma once
#include <windows.h>

// Start-up: the control word, the unit globals, the application object.
void InitializeModule(HINSTANCE instance);
// Unload: Cleanup of an existing main window, then of the other windows the
// application owns, FUnloading, then the application object and every window it owns.
void FinalizeModule();
