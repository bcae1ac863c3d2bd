#include "ui/toolkit/ExtCtrls.h"

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ViewSlice.h"

#include <algorithm>
#include <map>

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

// TScrollBox

int TScrollBox::ContentHeight() const
{
    int bottom = 0;
    for (TControl* c : Controls())
        if (c->Visible())
            bottom = std::max(bottom, c->Top() + c->Height());
    return bottom;
}

void TScrollBox::ChildBoundsChanged(TControl*)
{
    UpdateRange();
}

bool TScrollBox::ChildView(int& top, int& height)
{
    top = FPosition;
    height = ClientHeight();
    return true;
}

void TScrollBox::BoundsChanged()
{
    TWinControl::BoundsChanged();
    UpdateRange();
}

void TScrollBox::ClientSizeChanged()
{
    SIZE size{ClientWidth(), ClientHeight()};
    if (size.cx == FClientSize.cx && size.cy == FClientSize.cy)
        return;
    FClientSize = size;
    UpdateRange();
    if (OnResize)
        OnResize(this);
}

void TScrollBox::UpdateRange()
{
    if (!HandleAllocated())
        return;
    // A page as tall as the range hides the bar; showing or hiding it
    // changes the client width, which ClientSizeChanged reports.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, ContentHeight() - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight()));
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    ScrollTo(FPosition);
}

void TScrollBox::ScrollTo(int position)
{
    int limit = std::max(0, ContentHeight() - ClientHeight());
    FPosition = std::clamp(position, 0, limit);
    // Also after a change of the view's height at the same position.
    PlaceChildWindows();
    if (HandleAllocated()) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = FPosition;
        SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    }
}

void TScrollBox::ScrollInView(TControl* control, RECT rect)
{
    for (TControl* c = control; c && c != this; c = c->Parent())
        OffsetRect(&rect, c->Left(), c->Top());
    ScrollTo(PositionShowing(FPosition, ClientHeight(), rect.top, rect.bottom));
}

void TScrollBox::ScrollAndPaint(int position)
{
    ScrollTo(position);
    // At once, before the next step: a burst of wheel notches queues no
    // painting, and what moved would show its old pixels until it ends.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TScrollBox::Scroll(int command)
{
    switch (command) {
    case SB_LINEUP: ScrollAndPaint(FPosition - ScrollStep); break;
    case SB_LINEDOWN: ScrollAndPaint(FPosition + ScrollStep); break;
    case SB_PAGEUP: ScrollAndPaint(FPosition - ClientHeight()); break;
    case SB_PAGEDOWN: ScrollAndPaint(FPosition + ClientHeight()); break;
    case SB_TOP: ScrollAndPaint(0); break;
    case SB_BOTTOM: ScrollAndPaint(ContentHeight()); break;
    default: break;
    }
}

bool TScrollBox::ScrollByKey(WORD key)
{
    switch (key) {
    case VK_PRIOR: Scroll(SB_PAGEUP); return true;
    case VK_NEXT: Scroll(SB_PAGEDOWN); return true;
    case VK_HOME: Scroll(SB_TOP); return true;
    case VK_END: Scroll(SB_BOTTOM); return true;
    default: return false;
    }
}

LRESULT TScrollBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && lParam == 0) {
        int command = LOWORD(wParam);
        if (command == SB_THUMBTRACK || command == SB_THUMBPOSITION) {
            // The position in full: the message's own is 16 bits.
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Handle(), SB_VERT, &info);
            ScrollAndPaint(info.nTrackPos);
        } else {
            Scroll(command);
        }
        return 0;
    }
    if (message == WM_MOUSEWHEEL) {
        ScrollAndPaint(FPosition - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * ScrollStep);
        return 0;
    }
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    if (message == WM_SIZE)
        ClientSizeChanged();
    return result;
}

TScrollBox* ScrollBoxAround(TControl* control)
{
    for (TWinControl* c = control ? control->Parent() : nullptr; c; c = c->Parent())
        if (auto* box = dynamic_cast<TScrollBox*>(c))
            return box;
    return nullptr;
}

// TRadioGroup

// One radio button of a radio group; the group keeps the choice, so the
// button is not an automatic one.
class TGroupButton : public TWinControl {
public:
    TGroupButton(TRadioGroup* group, int index) : TWinControl(group), FGroup(group), FIndex(index) {}

protected:
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.WinClassName = "BUTTON";
        params.Style |= BS_RADIOBUTTON | (FIndex == 0 ? WS_GROUP : 0);
    }
    void HandleCreated() override { FGroup->UpdateChecks(); }
    bool Notification(UINT message, WPARAM wParam, LPARAM, LRESULT&) override
    {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return false;
        FGroup->SetItemIndex(FIndex);
        return true;
    }

private:
    TRadioGroup* FGroup;
    int FIndex;
};

void TRadioGroup::SetItems(const std::vector<std::string>& items)
{
    for (TWinControl* button : FButtons)
        delete button;
    FButtons.clear();
    FItems = items;
    for (size_t i = 0; i < FItems.size(); ++i) {
        auto* button = new TGroupButton(this, static_cast<int>(i));
        button->SetCaption(FItems[i]);
        button->SetParent(this);
        FButtons.push_back(button);
    }
    if (FItemIndex >= static_cast<int>(FItems.size()))
        FItemIndex = -1;
    ArrangeButtons();
    UpdateChecks();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= static_cast<int>(FItems.size()))
        index = -1;
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    UpdateChecks();
    Click();
}

void TRadioGroup::UpdateChecks()
{
    for (size_t i = 0; i < FButtons.size(); ++i) {
        bool chosen = static_cast<int>(i) == FItemIndex;
        // Tab reaches the group at its chosen button (the first while none is).
        FButtons[i]->TabStop = chosen || (FItemIndex < 0 && i == 0);
        if (FButtons[i]->HandleAllocated())
            SendMessageA(FButtons[i]->Handle(), BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void TRadioGroup::ArrangeButtons()
{
    // The buttons share the height below the caption evenly, the remainder
    // split above and below them, as the class library lays them out.
    int count = static_cast<int>(FButtons.size());
    if (count == 0)
        return;
    int fontHeight = Font().Height + 2;
    int free = std::max(0, Height() - fontHeight - 5);
    int buttonHeight = free / count;
    int topMargin = fontHeight + 1 + (free % count) / 2;
    for (int i = 0; i < count; ++i)
        FButtons[i]->SetBounds(8, topMargin + i * buttonHeight, std::max(0, Width() - 10), buttonHeight);
}

void TRadioGroup::BoundsChanged()
{
    TGroupBox::BoundsChanged();
    ArrangeButtons();
}

void TRadioGroup::FontChanged()
{
    TGroupBox::FontChanged();
    ArrangeButtons();
}

// TTimer

namespace {
std::map<UINT_PTR, TTimer*>& RunningTimers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}
}  // namespace

void CALLBACK ToolkitTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto& timers = RunningTimers();
    if (auto it = timers.find(id); it != timers.end())
        it->second->Tick();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    UpdateTimer();
}

TTimer::~TTimer()
{
    FEnabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == FInterval)
        return;
    FInterval = milliseconds;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (FId) {
        KillTimer(nullptr, FId);
        RunningTimers().erase(FId);
        FId = 0;
    }
    if (!FEnabled || FInterval <= 0)
        return;
    FId = SetTimer(nullptr, 0, static_cast<UINT>(FInterval), ToolkitTimerProc);
    if (!FId)
        throw std::runtime_error("Not enough timers available");
    RunningTimers()[FId] = this;
}

void TTimer::Tick()
{
    if (FTicking || !OnTimer)
        return;
    FTicking = true;
    TAliveToken alive = AliveToken();
    try {
        OnTimer(this);
    } catch (...) {
        HandleException(std::current_exception());
    }
    if (alive.Alive())
        FTicking = false;
}
