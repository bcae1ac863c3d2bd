// Photographs of the host's windows as they stand on the screen, saved as PNG
// files for review: the host window, the extension's windows, or all of them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Visible top-level windows of this process other than `mainView` (the
// extension's windows and boxes), topmost first.
std::vector<HWND> ExtensionWindows(HWND mainView);
// The largest of the extension's windows (its main window), or nullptr.
HWND LargestWindow(const std::vector<HWND>& windows);
// The screen area the windows cover together.
RECT WindowsArea(const std::vector<HWND>& windows);
// Moves the windows together, as little as needed, so that the area they cover
// lies on the screen; a group larger than the screen starts at its top left.
void MoveOntoScreen(const std::vector<HWND>& windows);
// Copies a screen area, clipped to the screen, into a PNG file.
bool SaveScreenArea(const RECT& area, const std::string& file);
