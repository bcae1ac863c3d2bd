// A rotary knob: a panel without bevel whose paint box shows the face picture
// of an image control with a coloured dot on it. Dragging the mouse or the up
// and down arrow keys turn it; the position rules are the knob model's.
#pragma once
#include "ui/controls/KnobModel.h"
#include "ui/toolkit/ExtCtrls.h"

class TKnob : public TPanel, public TKnobModel {
public:
    explicit TKnob(TComponent* owner);

    // With AutoSize the knob takes the size of its paint box.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The image control whose picture is the knob's face, drawn on every
    // paint, so that several knobs can share one hidden image control. The
    // paint box takes the image control's size.
    TImage* Image() const;
    void SetImage(TImage* image);
    void AdjustToImage();

    TPaintBox* PaintBox() const { return FPaintBox; }

protected:
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    void KeyDown(WORD& key, int shift) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BoundsChanged() override;
    void RepaintKnob() override;
    void InvalidateKnob() override;

private:
    void PaintKnob(TCanvas& canvas);
    void FinishDrag();
    TPaintBox* FPaintBox;
    bool FAutoSize = true;
    TImage* FImage = nullptr;
    TAliveToken FImageAlive;
};
