/*
 * Wraps three system common controls so that they can be filled in and read before a window
 * exists. The contents live in fields: a setter writes the field and sends a message only once the
 * handle is allocated, and HandleCreated replays the fields into a new window. Where the user can
 * change a value, its getter asks the window and copies the answer back into the field.
 * CreateParams picks the window class and the styles. A tab chosen by the user comes back as a
 * WM_NOTIFY that the parent window reflects to Notification.
 */
#include "ui/toolkit/ComCtrls.h"

#include "ui/toolkit/StdCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {
// The track bar and up-down classes are registered on request.
void RegisterBarClasses()
{
    // Set only when the call succeeds, so after a failure the next track bar or up-down tries
    // again.
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    registered = InitCommonControlsEx(&controls) != FALSE;
}
}  // namespace

void TTabControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = WC_TABCONTROLA;
    params.Style |= TCS_FOCUSNEVER;
}

void TTabControl::InsertIntoWindow(int index)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(FTabs[index].c_str());
    SendMessageA(Handle(), TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void TTabControl::HandleCreated()
{
    for (int i = 0; i < TabCount(); ++i)
        InsertIntoWindow(i);
    // The selection is sent last, since a tab can be selected only once it is in the window; -1
    // selects none.
    SendMessageA(Handle(), TCM_SETCURSEL, FTabIndex, 0);
}

// The control makes its scroll arrows once the tabs no longer fit. Under Wine
// they reach the screen only when they are painted again (until then a piece
// of the old tabs stays in their place), so a change of the tabs repaints them.
void TTabControl::RepaintScrollArrows()
{
    if (HandleAllocated())
        if (HWND arrows = FindWindowExA(Handle(), nullptr, UPDOWN_CLASSA, nullptr))
            InvalidateRect(arrows, nullptr, TRUE);
}

void TTabControl::AddTab(const std::string& caption)
{
    FTabs.push_back(caption);
    if (HandleAllocated())
        InsertIntoWindow(TabCount() - 1);
    if (FTabIndex < 0 && TabCount() == 1)
        SetTabIndex(0);
    RepaintScrollArrows();
}

void TTabControl::DeleteTab(int index)
{
    // Asked before the tab goes, while the window still numbers the tabs as FTabs does.
    int selected = TabIndex();
    FTabs.erase(FTabs.begin() + index);
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_DELETEITEM, index, 0);
    // Deleting the selected tab leaves none selected, and tabs after the gap move down by one:
    // with tab 3 selected, deleting 1 selects 2, deleting 3 gives -1 and deleting 5 keeps 3.
    SetTabIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
    RepaintScrollArrows();
}

void TTabControl::SetTab(int index, const std::string& caption)
{
    FTabs.at(index) = caption;
    if (!HandleAllocated())
        return;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(Handle(), TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    RepaintScrollArrows();
}

void TTabControl::ExchangeTabs(int a, int b)
{
    // Both are copies, because the first SetTab overwrites the caption that the second one needs.
    std::string first = FTabs.at(a), second = FTabs.at(b);
    SetTab(a, second);
    SetTab(b, first);
}

int TTabControl::TabIndex()
{
    if (HandleAllocated())
        FTabIndex = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
    return FTabIndex;
}

void TTabControl::SetTabIndex(int index)
{
    FTabIndex = index >= 0 && index < TabCount() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_SETCURSEL, FTabIndex, 0);
}

int TTabControl::TabAtPos(int x, int y)
{
    TCHITTESTINFO hit = {{x, y}, 0};
    return static_cast<int>(SendMessageA(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

RECT TTabControl::TabRect(int index)
{
    RECT r{};
    SendMessageA(Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
}

bool TTabControl::Notification(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    // Called for its side effect: FTabIndex holds the new tab before OnChange runs.
    TabIndex();
    if (OnChange)
        OnChange(this);
    result = 0;
    return true;
}

// TTrackBar

void TTrackBar::CreateParams(TCreateParams& params)
{
    // The class must be registered before CreateWnd makes the window.
    RegisterBarClasses();
    TWinControl::CreateParams(params);
    params.WinClassName = TRACKBAR_CLASSA;
    params.Style |= TBS_AUTOTICKS | (Orientation == trVertical ? TBS_VERT : TBS_HORZ);
    switch (TickMarks) {
    case tmBottomRight: params.Style |= Orientation == trVertical ? TBS_RIGHT : TBS_BOTTOM; break;
    case tmTopLeft: params.Style |= Orientation == trVertical ? TBS_LEFT : TBS_TOP; break;
    case tmBoth: params.Style |= TBS_BOTH; break;
    }
}

void TTrackBar::HandleCreated()
{
    // The range goes before the position, because the control limits a position to the range it
    // has at that moment. The range messages ask for no redraw; the position does.
    SendMessageA(Handle(), TBM_SETRANGEMIN, FALSE, FMin);
    SendMessageA(Handle(), TBM_SETRANGEMAX, FALSE, FMax);
    SendMessageA(Handle(), TBM_SETTICFREQ, FFrequency, 0);
    SendMessageA(Handle(), TBM_SETPAGESIZE, 0, FPageSize);
    SendMessageA(Handle(), TBM_SETLINESIZE, 0, 1);
    SendMessageA(Handle(), TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::SetRange(int min, int max)
{
    FMin = min;
    // A maximum below the minimum closes the range to one value: SetRange(5, 2) gives 5..5.
    FMax = std::max(min, max);
    FPosition = std::clamp(FPosition, FMin, FMax);
    if (HandleAllocated())
        HandleCreated();
}

int TTrackBar::Position()
{
    if (HandleAllocated())
        FPosition = static_cast<int>(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
    return FPosition;
}

void TTrackBar::SetPosition(int position)
{
    FPosition = std::clamp(position, FMin, FMax);
    if (HandleAllocated())
        SendMessageA(Handle(), TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::SetFrequency(int frequency)
{
    FFrequency = std::max(1, frequency);
    if (HandleAllocated())
        SendMessageA(Handle(), TBM_SETTICFREQ, FFrequency, 0);
}

void TTrackBar::SetPageSize(int pageSize)
{
    FPageSize = pageSize;
    if (HandleAllocated())
        SendMessageA(Handle(), TBM_SETPAGESIZE, 0, FPageSize);
}

// TUpDown

void TUpDown::CreateParams(TCreateParams& params)
{
    RegisterBarClasses();
    TWinControl::CreateParams(params);
    params.WinClassName = UPDOWN_CLASSA;
    params.Style |= UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | (Wrap ? UDS_WRAP : 0);
}

void TUpDown::HandleCreated()
{
    // The position goes last, so that it is held to the new range and, through UDS_SETBUDDYINT,
    // written into the edit that has just been joined. Asking for the edit's handle creates its
    // window when needed.
    SendMessageA(Handle(), UDM_SETRANGE32, FMin, FMax);
    if (FAssociate)
        SendMessageA(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(FAssociate->Handle()), 0);
    SendMessageA(Handle(), UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetAssociate(TEdit* edit)
{
    FAssociate = edit;
    // With a window, HandleCreated joins the edit and the control writes the number; without one,
    // ShowInEdit has to write it.
    if (HandleAllocated())
        HandleCreated();
    else
        ShowInEdit();
}

void TUpDown::SetRange(int min, int max)
{
    FMin = min;
    FMax = std::max(min, max);
    FPosition = std::clamp(FPosition, FMin, FMax);
    if (HandleAllocated())
        HandleCreated();
    else
        ShowInEdit();
}

int TUpDown::Position()
{
    if (HandleAllocated()) {
        // Reads the edit's number; one that is not a number in range leaves
        // the last position.
        BOOL failed = FALSE;
        int position = static_cast<int>(SendMessageA(Handle(), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
        if (!failed)
            FPosition = position;
    }
    return FPosition;
}

void TUpDown::SetPosition(int position)
{
    FPosition = std::clamp(position, FMin, FMax);
    if (HandleAllocated())
        SendMessageA(Handle(), UDM_SETPOS32, 0, FPosition);
    else
        ShowInEdit();
}

void TUpDown::ShowInEdit()
{
    // Plain digits without thousands separators, as UDS_NOTHOUSANDS has it, so the text keeps its
    // form when the window takes over.
    if (FAssociate)
        FAssociate->SetText(std::to_string(FPosition));
}
