// The panels, pictures, paint boxes, speed buttons and splitters of the extra
// controls (scroll box, radio group and timer: files of their own).
#include "ui/toolkit/ExtCtrls.h"

#include <algorithm>

// TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    ParentColor = false;
}

void TPanel::SetBrushClear(bool clear)
{
    ParentColor = clear;
    Invalidate();
}

bool TPanel::NeedsBuffer() const
{
    if (OnPaint)
        return true;
    for (TControl* c : Controls())
        if (c->Visible() && !dynamic_cast<TWinControl*>(c))
            return true;
    return false;
}

void TPanel::Paint(TCanvas& canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

// TImage, TShape, TPaintBox

void TImage::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    PictureChanged();
}

void TImage::PictureChanged()
{
    if (FAutoSize && !Picture.Empty())
        SetBounds(FLeft, FTop, Picture.Width(), Picture.Height());
    Invalidate();
}

void TImage::Paint(TCanvas& canvas)
{
    canvas.Draw(0, 0, Picture);
}

void TShape::Paint(TCanvas& canvas)
{
    canvas.Pen = Pen;
    canvas.Brush = Brush;
    canvas.Rectangle(0, 0, Width(), Height());
}

void TPaintBox::Paint(TCanvas& canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

// TSpeedButton

void TSpeedButton::Paint(TCanvas& canvas)
{
    RECT r{0, 0, Width(), Height()};
    canvas.Brush.Color = clSilver;
    canvas.FillRect(r);
    DrawEdge(canvas.Handle(), &r, FDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int offset = FDown ? 1 : 0;
    int x = (Width() - Glyph.Width()) / 2 + offset, y = (Height() - Glyph.Height()) / 2 + offset;
    if (Enabled())
        canvas.Draw(x, y, Glyph);
    else if (!Glyph.Empty())
        DrawStateA(canvas.Handle(), nullptr, nullptr, reinterpret_cast<LPARAM>(Glyph.Handle()), 0, x, y,
                   Glyph.Width(), Glyph.Height(), DST_BITMAP | DSS_DISABLED);
}

void TSpeedButton::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDown = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDown = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

// TSplitter

TSplitter::TSplitter(TComponent* owner) : TWinControl(owner)
{
    ParentColor = false;
    Cursor = crSizeNS;
}

TControl* TSplitter::ControlAbove()
{
    if (!FParent)
        return nullptr;
    for (TControl* c : FParent->Controls())
        if (c != this && c->Visible() && c->Align() == alTop && c->Top() + c->Height() == FTop)
            return c;
    return nullptr;
}

TControl* TSplitter::ControlBelow()
{
    if (!FParent)
        return nullptr;
    for (TControl* c : FParent->Controls())
        if (c != this && c->Visible() && (c->Align() == alTop || c->Align() == alClient) &&
            c->Top() == FTop + FHeight)
            return c;
    return nullptr;
}

void TSplitter::SetPosition(int top)
{
    TControl* above = ControlAbove();
    if (!above)
        return;
    // The control above may grow by what the one below has beyond its
    // minimum; a control already under its minimum only keeps the splitter
    // from moving further its way.
    TControl* below = ControlBelow();
    int current = above->Height();
    int highest = below ? current + below->Height() - MinSize : FParent->AlignArea().bottom - FHeight - above->Top();
    above->SetHeight(std::clamp(top - above->Top(), std::min(current, MinSize), std::max(current, highest)));
}

void TSplitter::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDragging = true;
        FStartY = y;
        SetCapture(Handle());
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TSplitter::MouseMove(int shift, int x, int y)
{
    if (FDragging && y != FStartY)
        SetPosition(FTop + y - FStartY);
}

void TSplitter::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (FDragging) {
        FDragging = false;
        ReleaseCapture();
    }
    TWinControl::MouseUp(button, shift, x, y);
}
