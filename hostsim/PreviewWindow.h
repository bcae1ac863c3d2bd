// The host's Material Preview Window: a child window whose client area is
// 80 x 90 (a 14-pixel title strip over the picture) or 80 x 78 (a 2-pixel
// strip), showing the host's active material on a sphere. After every change
// it repaints twice, a coarse picture at once and the final one a little
// later, as a real renderer settles.
#pragma once
#include "hostsim/PreviewRenderer.h"

#include <windows.h>

enum class TPreviewLayout {
    Titled,   // 80 x 90, 14-pixel strip
    Compact,  // 80 x 78, 2-pixel strip
};

class TPreviewWindow {
public:
    static const int ClientWidth = 80;
    static const int PictureHeight = 76;
    static const UINT FinalPassDelay = 60;  // milliseconds from the last change to the final picture

    explicit TPreviewWindow(TPreviewImages& images);
    ~TPreviewWindow();
    TPreviewWindow(const TPreviewWindow&) = delete;
    TPreviewWindow& operator=(const TPreviewWindow&) = delete;

    static int StripHeight(TPreviewLayout layout) { return layout == TPreviewLayout::Titled ? 14 : 2; }
    static int ClientHeight(TPreviewLayout layout) { return StripHeight(layout) + PictureHeight; }

    // Creates the window at (x, y) of `parent`, in the present layout.
    void Open(HWND parent, int x, int y);
    void Close();
    bool IsOpen() const { return FHandle != nullptr; }
    HWND Handle() const { return FHandle; }
    TPreviewLayout Layout() const { return FLayout; }
    void SetLayout(TPreviewLayout layout);
    // The host's active material changed: coarse picture now, final one later.
    void MaterialChanged();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RenderPass(TRenderPass pass);
    void Paint(HDC dc);
    void UpdateSize();

    TPreviewImages& FImages;
    HWND FHandle = nullptr;
    TPreviewLayout FLayout = TPreviewLayout::Titled;
    TRgbImage FPicture;
    HFONT FFont = nullptr;
};
