// Saves what a window shows on the display as a PNG under build/screens/.
#pragma once
#include <windows.h>

#include <string>

// name without extension; returns false when nothing could be written.
bool SaveScreenShot(HWND window, const std::string& name);
