#include "ui/controls/Knob.h"

#include "ui/toolkit/Forms.h"

TKnob::TKnob(TComponent* owner) : TPanel(owner), TKnobModel(this), FPaintBox(new TPaintBox(this))
{
    Cursor = crSizeWE;
    // Disabled, the paint box lets the knob have the mouse.
    FPaintBox->SetEnabled(false);
    FPaintBox->SetParent(this);
    FPaintBox->OnPaint = [this](TObject*, TCanvas& canvas) { PaintKnob(canvas); };
}

void TKnob::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustToImage();
}

TImage* TKnob::Image() const
{
    return FImageAlive.Alive() ? FImage : nullptr;
}

void TKnob::SetImage(TImage* image)
{
    FImage = image;
    FImageAlive = image ? image->AliveToken() : TAliveToken();
    if (image)
        FPaintBox->SetBounds(0, 0, image->Width(), image->Height());
    else
        FPaintBox->SetBounds(0, 0, Width(), Height());
    AdjustToImage();
    Invalidate();
}

void TKnob::AdjustToImage()
{
    if (FAutoSize)
        SetBounds(Left(), Top(), FPaintBox->Width(), FPaintBox->Height());
}

// Without a face picture the paint box covers the whole knob.
void TKnob::BoundsChanged()
{
    TPanel::BoundsChanged();
    if (!Image())
        FPaintBox->SetBounds(0, 0, Width(), Height());
}

void TKnob::RepaintKnob()
{
    Repaint();
}

void TKnob::InvalidateKnob()
{
    Invalidate();
}

void TKnob::PaintKnob(TCanvas& canvas)
{
    if (TImage* image = Image())
        canvas.Draw(0, 0, image->Picture);
    const TKnobDotColors colors = DotColors(Enabled());
    canvas.Pen.Color = colors.Pen;
    canvas.Brush.Color = colors.Brush;
    canvas.Brush.Style = bsSolid;
    const TPixelRect dot = DotRect();
    canvas.Ellipse(dot.Left, dot.Top, dot.Right, dot.Bottom);
}

// The knob holds the mouse for the drag, and takes the focus so that the
// arrow keys turn it afterwards.
void TKnob::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (CanFocus() && !Focused())
        SetFocus();
    StartDrag(x, y);
    SetCapture(Handle());
    TPanel::MouseDown(button, shift, x, y);
}

void TKnob::MouseMove(int shift, int x, int y)
{
    if (const std::optional<TKnobCursor> cursor = DragTo(x, y, Enabled()))
        Screen->SetCursor(*cursor == kcVerticalResize ? crSizeNS : crSizeWE);
    TPanel::MouseMove(shift, x, y);
}

void TKnob::MouseUp(TMouseButton button, int shift, int x, int y)
{
    FinishDrag();
    if (GetCapture() == Handle())
        ReleaseCapture();
    TPanel::MouseUp(button, shift, x, y);
}

void TKnob::FinishDrag()
{
    Screen->SetCursor(crDefault);
    EndDrag();
}

void TKnob::KeyDown(WORD& key, int shift)
{
    if (key == VK_UP)
        ArrowKey(kaUp);
    else if (key == VK_DOWN)
        ArrowKey(kaDown);
    else
        TPanel::KeyDown(key, shift);
    ClampPosition();
}

// A drag that loses the mouse to another window (a message box, say) ends as
// a release would end it.
LRESULT TKnob::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != Handle() && Dragging())
        FinishDrag();
    return TPanel::WndProc(message, wParam, lParam);
}
