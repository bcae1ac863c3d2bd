/*
 * Shows the fields listed by EditorFields as Win32 controls in a child window and keeps them in
 * step with the host's active material. An edit arrives in HandleMessage as WM_COMMAND or
 * WM_HSCROLL and ends in ApplyField, which reads the material, changes one property and writes it
 * back. The other way, ScheduleRefresh posts a message and Refresh later reloads the controls from
 * the material. FRefreshing is set meanwhile, so that filling a control does not count as an edit.
 * A field's index is the same in EditorFields and FControls, and its control id is that index plus
 * FieldIdBase.
 */
#include "hostsim/MaterialEditor.h"

#include <commctrl.h>

#include <cstring>

namespace {

const char EditorClass[] = "QuillmereHostEditor";
const UINT RefreshMessage = WM_APP + 1;
// Field i has the id 1000 + i, above the fixed ids 900 to 903, so Command can tell a field by its
// range.
const int FieldIdBase = 1000;
const int PresetListId = 900, MakeActiveId = 901, NoActiveId = 902, ApplyId = 903;
const int EditorRows = 14, RowHeight = 24, Margin = 8, LabelWidth = 104, ColumnWidth = 244, ControlHeight = 21;

// A Choice, Number, Flag or Slider fits its column: label 104 plus at most 124 is 228 of 244. A
// Text field takes 300, so one in column 0 runs to x = 308, past the start of column 1 at 252, and
// needs the cell to its right free.
int ControlWidth(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Choice: return 100;
    case TFieldKind::Number: return 64;
    case TFieldKind::Text: return 196;
    case TFieldKind::Flag: return 20;
    case TFieldKind::Slider: return 124;
    }
    return 64;
}

std::string WindowText(HWND hwnd)
{
    // GetWindowTextA cuts the text to the buffer. With two bytes more than a file name buffer, a
    // name too long for that buffer still arrives too long instead of being cut to one that fits.
    char text[tsxFILENAME_BUFFER + 2] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Reads the active material afresh on each call. Handle 0 means there is none; m may be used only
// after a true result.
bool ActiveMaterial(tsxMATERIAL& handle, HsimMaterial& m)
{
    handle = hsim_GetActive();
    return handle != 0 && hsim_ReadMaterial(handle, &m);
}

}  // namespace

TMaterialEditor::TMaterialEditor() : FPresets(MaterialPresets())
{
    WNDCLASSA wc = {};
    // The window class is registered once per process; a second editor finds it here and skips the
    // registration.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), EditorClass, &wc)) {
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = EditorClass;
        RegisterClassA(&wc);
    }
}

TMaterialEditor::~TMaterialEditor()
{
    // When the parent has already destroyed the panel, WM_NCDESTROY has set FHandle to null and
    // nothing is destroyed twice.
    if (FHandle)
        DestroyWindow(FHandle);
}

void TMaterialEditor::Create(HWND parent, int x, int y)
{
    // The last argument carries this object to WindowProc, which stores it and sets FHandle during
    // WM_NCCREATE. WS_EX_CONTROLPARENT lets the Tab key of a parent dialog loop reach the controls
    // inside the panel.
    FHandle = CreateWindowExA(WS_EX_CONTROLPARENT, EditorClass, "Material editor",
                              WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, x, y, PanelWidth, PanelHeight,
                              parent, nullptr, GetModuleHandleA(nullptr), this);
    CreateControls();
    Refresh();
}

// The panel must exist first, since FHandle becomes the control's parent. For a child window the
// menu argument carries the control id, which comes back in WM_COMMAND.
HWND TMaterialEditor::AddControl(const char* className, const char* text, DWORD style, int x, int y, int w, int h,
                                 int id, DWORD exStyle)
{
    HWND hwnd = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, FHandle,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

HWND TMaterialEditor::CreateFieldControl(const TEditorField& field, int id, int x, int y)
{
    const int w = ControlWidth(field.Kind);
    switch (field.Kind) {
    case TFieldKind::Choice: {
        HWND combo = AddControl("COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, w, 160, id);
        // An item's index is the value that ControlValue and ShowField exchange with the field, so
        // the items must stay in the order of Choices; a sorting style would break that.
        for (const std::string& choice : field.Choices)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
        return combo;
    }
    case TFieldKind::Flag:
        return AddControl("BUTTON", "", WS_TABSTOP | BS_AUTOCHECKBOX, x, y, w, ControlHeight, id);
    case TFieldKind::Slider: {
        HWND slider = AddControl(TRACKBAR_CLASSA, "", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, x, y, w, ControlHeight, id);
        // ShowField and ControlValue pass slider positions as whole numbers, so a slider field
        // works in steps of 0 to 100.
        SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        return slider;
    }
    default:
        return AddControl("EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, x, y, w, ControlHeight, id, WS_EX_CLIENTEDGE);
    }
}

void TMaterialEditor::CreateControls()
{
    const auto& fields = EditorFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const TEditorField& f = fields[i];
        // Column 1, row 2 gives x = 8 + 244 = 252 and y = 8 + 48 = 56; the control itself starts
        // at x = 356, after the label.
        int x = Margin + f.Column * ColumnWidth, y = Margin + f.Row * RowHeight;
        AddControl("STATIC", f.Label.c_str(), SS_LEFT, x, y + 3, LabelWidth - 4, 16, -1);
        FControls.push_back(CreateFieldControl(f, FieldIdBase + static_cast<int>(i), x + LabelWidth, y));
    }
    // The rows below the fields start at 8 + 14 * 24 + 6 = 350, and the status line ends at 396,
    // inside the panel height of 404. More editor rows need a taller panel.
    int y = Margin + EditorRows * RowHeight + 6;
    AddControl("STATIC", "Preset", SS_LEFT, Margin, y + 3, LabelWidth - 4, 16, -1);
    FPresetList = AddControl("COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, Margin + LabelWidth, y, 140,
                             200, PresetListId);
    // Items go in unsorted, so a list position is also an index into FPresets, which Command and
    // Refresh rely on.
    for (const TMaterialPreset& preset : FPresets)
        SendMessageA(FPresetList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.Name.c_str()));
    SendMessageA(FPresetList, CB_SETCURSEL, 0, 0);
    FMakeActive = AddControl("BUTTON", "Make active", WS_TABSTOP | BS_PUSHBUTTON, Margin + LabelWidth + 148, y, 92,
                             24, MakeActiveId);
    FNoActive = AddControl("BUTTON", "No active material", WS_TABSTOP | BS_PUSHBUTTON, Margin + LabelWidth + 248, y,
                           128, 24, NoActiveId);
    FApply = AddControl("BUTTON", "Apply", WS_TABSTOP | BS_DEFPUSHBUTTON, Margin + LabelWidth + 384, y, 64, 24, ApplyId);
    FStatus = AddControl("STATIC", "", SS_LEFT, Margin, y + 30, PanelWidth - 2 * Margin, 16, -1);
}

// Posting puts the refresh off until the current change has returned to the message loop, and the
// pending flag folds a burst of changes into one refresh.
void TMaterialEditor::ScheduleRefresh()
{
    if (!FHandle || FRefreshPending)
        return;
    FRefreshPending = true;
    PostMessageA(FHandle, RefreshMessage, 0, 0);
}

// Gives the control's state as the text a field's Set takes: a list index, "1" or "0", a slider
// position or the typed text. A list without a selection gives "-1".
std::string TMaterialEditor::ControlValue(size_t index) const
{
    HWND control = FControls[index];
    switch (EditorFields()[index].Kind) {
    case TFieldKind::Choice: return std::to_string(SendMessageA(control, CB_GETCURSEL, 0, 0));
    case TFieldKind::Flag: return SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    case TFieldKind::Slider: return std::to_string(SendMessageA(control, TBM_GETPOS, 0, 0));
    default: return WindowText(control);
    }
}

// Works on a copy of the whole material, so the other properties go back as they were read. The
// copy is written only when its bytes differ, so leaving a box without changing it causes no
// write.
void TMaterialEditor::ApplyField(size_t index)
{
    tsxMATERIAL handle;
    HsimMaterial m;
    if (!ActiveMaterial(handle, m)) {
        ScheduleRefresh();
        return;
    }
    HsimMaterial changed = m;
    if (!EditorFields()[index].Set(changed, ControlValue(index)))
        ScheduleRefresh();  // an unusable value: show the material's own again
    else if (std::memcmp(&changed, &m, sizeof m) != 0)
        hsim_WriteMaterial(handle, &changed);
}

// Lists, check boxes and sliders apply themselves as they change. Typed text waits for the loss of
// focus, so the box being edited would otherwise be missed when Apply is triggered by Enter.
void TMaterialEditor::ApplyAllEdits()
{
    const auto& fields = EditorFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Kind == TFieldKind::Number || fields[i].Kind == TFieldKind::Text)
            ApplyField(i);
}

void TMaterialEditor::Command(int id, int code)
{
    if (FRefreshing)
        return;
    if (id == MakeActiveId) {
        LRESULT pick = SendMessageA(FPresetList, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 while no preset is selected, so the lower bound matters.
        if (pick >= 0 && pick < static_cast<LRESULT>(FPresets.size()))
            hsim_MakeActive(&FPresets[static_cast<size_t>(pick)].Material);
    } else if (id == NoActiveId) {
        hsim_ClearActive();
    } else if (id == ApplyId) {
        ApplyAllEdits();
    } else if (id >= FieldIdBase && id < FieldIdBase + static_cast<int>(FControls.size())) {
        size_t index = static_cast<size_t>(id - FieldIdBase);
        TFieldKind kind = EditorFields()[index].Kind;
        // Text is taken when the box loses focus, not at each key, so typing 12 does not first
        // apply 1. Sliders are absent because they report through WM_HSCROLL.
        bool apply = (kind == TFieldKind::Choice && code == CBN_SELCHANGE) ||
                     (kind == TFieldKind::Flag && code == BN_CLICKED) ||
                     ((kind == TFieldKind::Number || kind == TFieldKind::Text) && code == EN_KILLFOCUS);
        if (apply)
            ApplyField(index);
    }
}

void TMaterialEditor::ShowField(size_t index, const HsimMaterial& m)
{
    HWND control = FControls[index];
    const TEditorField& field = EditorFields()[index];
    std::string value = field.Get(m);
    // For Choice and Slider the field's Get must give a whole number, since std::stoi throws on
    // text it cannot read.
    switch (field.Kind) {
    case TFieldKind::Choice: SendMessageA(control, CB_SETCURSEL, std::stoi(value), 0); break;
    case TFieldKind::Flag: SendMessageA(control, BM_SETCHECK, value == "1" ? BST_CHECKED : BST_UNCHECKED, 0); break;
    case TFieldKind::Slider: SendMessageA(control, TBM_SETPOS, TRUE, std::stoi(value)); break;
    default:
        // The box with the keyboard focus keeps its text, so a refresh does not wipe out what the
        // user is typing.
        if (GetFocus() != control && WindowText(control) != value)
            SetWindowTextA(control, value.c_str());
        break;
    }
}

void TMaterialEditor::Refresh()
{
    // Cleared before the material is read, so a change that comes in during the refresh can still
    // post another one.
    FRefreshPending = false;
    FRefreshing = true;
    tsxMATERIAL handle;
    HsimMaterial m;
    bool active = ActiveMaterial(handle, m);
    for (size_t i = 0; i < FControls.size(); ++i) {
        // Without an active material the controls are disabled but go on showing their last
        // values.
        EnableWindow(FControls[i], active);
        if (active)
            ShowField(i, m);
    }
    EnableWindow(FNoActive, active);
    // The box names a preset only while the active material is that preset;
    // once the material changed (the librarian applied one, say) it is empty.
    int preset = active ? PresetOf(m) : -1;
    SendMessageA(FPresetList, CB_SETCURSEL, preset, 0);
    std::string status = "No active material. Make a preset active to edit one.";
    if (active)
        status = "Active material: handle " + std::to_string(handle) +
                 (preset >= 0 ? ", preset " + FPresets[static_cast<size_t>(preset)].Name : ", from no preset");
    SetWindowTextA(FStatus, status.c_str());
    FRefreshing = false;
}

// Compares every byte, including those after the end of a file name, so it depends on the preset
// builders zeroing unused bytes. The first of two equal presets wins.
int TMaterialEditor::PresetOf(const HsimMaterial& m) const
{
    for (size_t i = 0; i < FPresets.size(); ++i)
        if (std::memcmp(&FPresets[i].Material, &m, sizeof m) == 0)
            return static_cast<int>(i);
    return -1;
}

LRESULT CALLBACK TMaterialEditor::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TMaterialEditor*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->FHandle = hwnd;
    }
    // Until WM_NCCREATE has stored the object, and again after WM_NCDESTROY, the pointer is null
    // and messages get the default handling.
    auto* self = reinterpret_cast<TMaterialEditor*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // The child controls are gone by now, so their handles are dropped. The message is finished
    // here with hwnd because HandleMessage would pass on FHandle, which has just become null.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->FHandle = nullptr;
        self->FControls.clear();
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT TMaterialEditor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    // A slider sends this to its parent with its own handle in lParam, also while it is dragged,
    // so the material follows the thumb.
    case WM_HSCROLL:
        for (size_t i = 0; i < FControls.size(); ++i)
            if (FControls[i] == reinterpret_cast<HWND>(lParam) && !FRefreshing)
                ApplyField(i);
        return 0;
    case RefreshMessage:
        Refresh();
        return 0;
    case DM_GETDEFID:  // Enter in a field applies the edits
        return MAKELRESULT(ApplyId, DC_HASDEFID);
    default:
        return DefWindowProcA(FHandle, message, wParam, lParam);
    }
}
