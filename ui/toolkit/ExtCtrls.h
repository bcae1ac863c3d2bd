// Panels, images, paint boxes, speed buttons, the splitter and the scroll box.
#pragma once
#include "ui/toolkit/Controls.h"

#include <functional>

using TPaintEvent = std::function<void(TObject* sender, TCanvas& canvas)>;

// A plain container; with a clear brush it shows its parent's colour.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    void SetBrushClear(bool clear);
    TPaintEvent OnPaint;
    void Paint(TCanvas& canvas) override;

protected:
    bool NeedsBuffer() const override;
};

// A picture drawn at its top-left corner.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner) : TGraphicControl(owner) {}
    TBitmap Picture;
    void Paint(TCanvas& canvas) override;
};

// A windowless area drawn by its OnPaint.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner) : TGraphicControl(owner) {}
    TPaintEvent OnPaint;
    void Paint(TCanvas& canvas) override;
};

// A flat button with a picture that looks pressed while the mouse holds it.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}
    TBitmap Glyph;
    bool Down() const { return FDown; }
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;

private:
    bool FDown = false;
};

// A bar between a top-aligned control and the one below it; dragging it
// resizes the one above. Both keep at least MinSize.
class TSplitter : public TWinControl {
public:
    explicit TSplitter(TComponent* owner);
    // Moves the splitter towards a top coordinate by resizing the control
    // above, as far as the minimum of either control allows.
    void SetPosition(int top);
    int MinSize = 20;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;

private:
    TControl* ControlAbove();
    TControl* ControlBelow();
    bool FDragging = false;
    int FStartY = 0;
};

// A vertically scrolling container: its children move as the thumb moves.
// The scroll bar shows only while the children are taller than the view.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner) : TWinControl(owner) {}
    int ScrollStep = 32;
    // The client area changed size: the window's or the scroll bar's doing.
    TNotifyEvent OnResize;
    int Position() const { return FPosition; }
    void ScrollTo(int position);
    int ContentHeight() const;
    void ChildBoundsChanged(TControl* child) override;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BoundsChanged() override;
    bool NeedsBuffer() const override { return false; }

private:
    void UpdateRange();
    void ClientSizeChanged();
    int FPosition = 0;
    bool FScrolling = false;
    SIZE FClientSize{};
};
