// A windowless button drawn from one bitmap of equal-width glyphs side by
// side: it shows the glyph of its state, the on glyph while pressed, and as a
// toggle keeps a Down state that every click flips. The rules are the bitmap
// button model's.
#pragma once
#include "ui/controls/BmpButtonModel.h"
#include "ui/toolkit/Controls.h"

class TBmpButton : public TGraphicControl, public TBmpButtonModel {
public:
    explicit TBmpButton(TComponent* owner);

    // The glyph strip; assigning copies the picture and fits the button to a glyph.
    const TBitmap& Bitmap() const { return FBitmap; }
    void SetBitmap(const TBitmap& bitmap);
    // The size of one glyph, while the strip has a picture.
    void SizeToGlyph();

    // The glyph's columns of the strip over the whole button, stretched when
    // the sizes differ; the disabled glyph while disabled.
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    // A toggle flips Down first, so OnClick and OnDblClick see the new state.
    void Click() override;
    void DblClick() override;

protected:
    void GlyphsChanged() override;
    void GlyphChanged() override;

private:
    TBitmap FBitmap;
};
