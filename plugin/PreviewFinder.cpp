#include "plugin/PreviewFinder.h"

int PreviewTargetWidth = PreviewWidth;
int PreviewTargetHeight = PreviewTitledHeight;

BOOL CALLBACK PreviewEnumProc(HWND window, LPARAM result)
{
    RECT client;
    if (!GetClientRect(window, &client) || client.right != PreviewTargetWidth ||
        client.bottom != PreviewTargetHeight)
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

namespace {

// One pass over every descendant, in the platform's enumeration order. A null
// parent would make Windows enumerate the desktop's top-level windows.
HWND FindBySize(HWND parent, int height)
{
    PreviewTargetWidth = PreviewWidth;
    PreviewTargetHeight = height;
    HWND found = nullptr;
    if (parent)
        EnumChildWindows(parent, PreviewEnumProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

HWND FindPreviewWindowEx(HWND parent, int& width, int& height, int& topOffset)
{
    topOffset = PreviewTitledTopOffset;
    HWND found = FindBySize(parent, PreviewTitledHeight);
    if (!found) {
        topOffset = PreviewCompactTopOffset;
        found = FindBySize(parent, PreviewCompactHeight);
    }
    width = PreviewWidth;
    height = PreviewTargetHeight;
    // Above its siblings, so that none covers the picture to be copied; no
    // window is activated, so the librarian keeps the keyboard.
    if (found)
        SetWindowPos(found, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return found;
}

HWND FindPreviewWindow(HWND parent)
{
    int width, height, topOffset;
    return FindPreviewWindowEx(parent, width, height, topOffset);
}
