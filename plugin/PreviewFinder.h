// Finds the host's Material Preview Window among the descendants of the host's
// main view window by the size of its client area: the host's interface gives
// no handle for it.
#pragma once
#include <windows.h>

// The preview's two layouts: an 80 x 90 client area with a 14-pixel strip above
// the picture, or 80 x 78 with a 2-pixel strip.
constexpr int PreviewWidth = 80;
constexpr int PreviewTitledHeight = 90;
constexpr int PreviewTitledTopOffset = 14;
constexpr int PreviewCompactHeight = 78;
constexpr int PreviewCompactTopOffset = 2;

// The client size PreviewEnumProc looks for; FindPreviewWindowEx sets it for
// each of its two passes.
extern int PreviewTargetWidth;
extern int PreviewTargetHeight;

// Child-window enumeration callback; `result` is the address of an HWND. Stores
// the window and stops when its client area is exactly the target size; goes on
// otherwise, also when the client area cannot be read.
BOOL CALLBACK PreviewEnumProc(HWND window, LPARAM result);

// The first descendant of `parent`, in enumeration order, with an 80 x 90
// client area, else the first with 80 x 78, else 0. The window found is
// brought to the top of its siblings without being activated. `width` and
// `height` become the layout last looked for (80 x 78 when nothing was found),
// `topOffset` the height of its strip above the picture. A null parent has no
// descendants: the search never reaches other programs' top-level windows.
HWND FindPreviewWindowEx(HWND parent, int& width, int& height, int& topOffset);
HWND FindPreviewWindow(HWND parent);
