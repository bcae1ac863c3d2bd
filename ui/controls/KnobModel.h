// The rules of a rotary knob without a window: its integer position in a
// range, the value it stands for, the change notification, the dot's place and
// colours, and how a drag or an arrow key moves it. The windowed knob derives
// from it as well as from its panel and adds only drawing and events.
#pragma once
#include "ui/controls/PixelGeometry.h"
#include "ui/toolkit/Classes.h"

#include <cstdint>
#include <memory>
#include <optional>

// The cursor a drag shows: the movement's dominant direction.
enum TKnobCursor { kcHorizontalResize, kcVerticalResize };

enum TKnobArrow { kaUp, kaDown };

// Pen and brush of the dot, as colour values with red in the lowest byte.
struct TKnobDotColors {
    std::uint32_t Pen = 0, Brush = 0;
    bool operator==(const TKnobDotColors&) const = default;
};

// A position pulled into min..max: first down to max, then up to min.
inline int ClampedPosition(int position, int min, int max)
{
    if (position > max)
        position = max;
    if (position < min)
        position = min;
    return position;
}

class TKnobModel {
public:
    // sender: the object that notifications name (the windowed knob itself).
    explicit TKnobModel(TObject* sender = nullptr);
    virtual ~TKnobModel() = default;
    TKnobModel(const TKnobModel&) = delete;
    TKnobModel& operator=(const TKnobModel&) = delete;

    TObject* Sender() const { return FSender; }

    // Min and Max refuse a value that would pass the other end; every accepted
    // assignment of Min, Max or Position keeps the position in range and fires
    // Change, also when the number stays the same.
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);

    int Divider = 1;
    int Multiplier = 1;
    // Pixels a step when positive, steps a pixel when negative (see DragTo).
    int Granularity = 1;

    // Position × Multiplier / Divider.
    float Value() const;
    // Scales back and rounds halves to even, through SetPosition.
    void SetValue(float value);

    // Extra turns beyond the 270 degrees of travel from Min to Max.
    int Revolutions() const { return FSweep / 360; }
    void SetRevolutions(int value) { FSweep = value * 360 + 270; }
    int Sweep() const { return FSweep; }

    int CenterX() const { return FCenterX; }
    void SetCenterX(int value);
    int CenterY() const { return FCenterY; }
    void SetCenterY(int value);
    int Radius() const { return FRadius; }
    void SetRadius(int value);
    int DotSize() const { return FDotSize; }
    void SetDotSize(int value);

    TNotifyEvent OnChange;
    // The second notification, owned by the controls bound to the knob.
    const TNotifyEvent& Link() const { return FLink; }
    void SetLink(TNotifyEvent link) { FLink = std::move(link); }
    // Fires OnChange, then the link, both naming Sender().
    virtual void Change();

    // Pulls the position into Min..Max without notifying anyone.
    void ClampPosition();

    // Degrees: -45 at Min, growing with the position over Sweep(); 0 when Min = Max.
    float GetAngle() const;
    // How far the dot lies left of and above the centre, in whole pixels.
    TPixelPoint DotOffset() const;
    // The ellipse of the dot.
    TPixelRect DotRect() const;
    TKnobDotColors DotColors(bool enabled) const;

    // Dragging: any button down starts it, every move steps the position, the
    // button up ends it. DragTo answers the cursor to show when the position moved.
    bool Dragging() const { return FDragging; }
    TPixelPoint DragAnchor() const { return {FLastX, FLastY}; }
    void StartDrag(int x, int y);
    std::optional<TKnobCursor> DragTo(int x, int y, bool enabled);
    void EndDrag();

    // Up adds one, down takes one away, through SetPosition.
    void ArrowKey(TKnobArrow arrow);

    // Lets a bound control find out whether the knob still lives.
    std::weak_ptr<const bool> KnobAlive() const { return FAlive; }

protected:
    // A Position assignment draws the knob at once; the other visible changes
    // ask for a later repaint.
    virtual void RepaintKnob() {}
    virtual void InvalidateKnob() {}

private:
    TObject* FSender;
    int FMin = 0, FMax = 20, FPosition = 0;
    int FSweep = 270;
    int FCenterX = 26, FCenterY = 21, FRadius = 13, FDotSize = 5;
    bool FDragging = false;
    int FLastX = 0, FLastY = 0;
    TNotifyEvent FLink;
    std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
};
