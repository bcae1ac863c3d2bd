// Panels, images, shapes, paint boxes, speed buttons, the splitter, the scroll
// box, the radio group and the timer.
#pragma once
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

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
    // With AutoSize the control takes the size of its picture.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    // Tells the control that Picture was drawn or resized: it repaints and,
    // with AutoSize, takes the picture's size.
    void PictureChanged();
    void Paint(TCanvas& canvas) override;

private:
    bool FAutoSize = false;
};

// A rectangle outlined with its pen and filled with its brush; with a clear
// brush it is a frame over whatever lies below it.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner) : TGraphicControl(owner) {}
    TPen Pen;
    TBrush Brush;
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
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;

private:
    TControl* ControlAbove();
    TControl* ControlBelow();
    bool FDragging = false;
    int FStartY = 0;
};

// A vertically scrolling container. Its children keep their places in the
// content, whatever its height; the window of each covers only the part of it
// in view (see TWinControl::SliceTop). The scroll bar shows only while the
// children are taller than the view.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner) : TWinControl(owner) {}
    int ScrollStep = 32;
    // The client area changed size: the window's or the scroll bar's doing.
    TNotifyEvent OnResize;
    // The row of the content at the top of the view.
    int Position() const { return FPosition; }
    void ScrollTo(int position);
    int ContentHeight() const;
    // Scrolls as little as shows a rectangle of a control inside the box (its
    // top when it is taller than the view).
    void ScrollInView(TControl* control, RECT rect);
    // Page Up and Page Down scroll by the view, Home and End to the ends;
    // false for every other key.
    bool ScrollByKey(WORD key);
    void ChildBoundsChanged(TControl* child) override;
    bool ChildView(int& top, int& height) override;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BoundsChanged() override;
    bool NeedsBuffer() const override { return false; }

private:
    // A command of the scroll bar (SB_LINEUP, ...).
    void Scroll(int command);
    // The user's scrolling: the view is painted before the next input.
    void ScrollAndPaint(int position);
    void UpdateRange();
    void ClientSizeChanged();
    int FPosition = 0;
    SIZE FClientSize{};
};

// The nearest scroll box around a control, or nullptr.
TScrollBox* ScrollBoxAround(TControl* control);

// A group box of radio buttons, one per item, stacked in one column; at most
// one is chosen. OnClick follows every change of ItemIndex, by the user or
// from code, as with the class library.
class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner) : TGroupBox(owner) {}
    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(const std::vector<std::string>& items);
    // -1: none chosen.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);

protected:
    void BoundsChanged() override;
    void FontChanged() override;

private:
    friend class TGroupButton;
    void ArrangeButtons();
    void UpdateChecks();
    std::vector<std::string> FItems;
    std::vector<TWinControl*> FButtons;
    int FItemIndex = -1;
};

// Calls OnTimer every Interval milliseconds while Enabled, from the thread's
// message loop. A tick that is still running (a handler that shows a message
// box, say) is not entered again by the next one; ticks due meanwhile are
// dropped.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return FInterval; }
    // 0 stops the ticks; a change restarts the count.
    void SetInterval(int milliseconds);
    TNotifyEvent OnTimer;

private:
    friend void CALLBACK ToolkitTimerProc(HWND, UINT, UINT_PTR, DWORD);
    void UpdateTimer();
    void Tick();
    bool FEnabled = true;
    int FInterval = 1000;
    UINT_PTR FId = 0;
    bool FTicking = false;
};
