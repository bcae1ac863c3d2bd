// Labels, edits, drop-down boxes, group boxes, push buttons, check boxes and
// the check list box.
#pragma once
#include "ui/toolkit/Controls.h"

#include <string>
#include <vector>

enum TAlignment { taLeftJustify, taCenter };

// One line of text on its parent's colour, placed in the control's width by
// Alignment.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner) : TGraphicControl(owner) {}
    TAlignment Alignment = taLeftJustify;
    void Paint(TCanvas& canvas) override;
};

// The colours in which the system draws a control of its own (an edit, a
// list box): the font's colour, grey while the control is disabled, on the
// control's colour (the parent's with ParentColor), with a brush of that
// colour kept for it.
class TControlColors {
public:
    // The answer to the control's WM_CTLCOLOR... message.
    LRESULT Apply(TWinControl& control, HDC dc);

private:
    TOwnedBrush FBrush;
    TColor FBrushColor = 0;
};

// A single-line edit; OnChange follows every change of its text, typed or set.
// It is drawn in its control colours (the window's unless set), a disabled
// one too.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;
    std::string Text();
    void SetText(const std::string& text);
    // Selects the whole text, so that typing replaces it.
    void SelectAll();
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool FSettingText = false;
    TControlColors FColors;
};

// A drop-down list, fixed (csDropDownList) or editable (csDropDown).
enum TComboStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner) : TWinControl(owner) { TabStop = true; }
    TComboStyle Style = csDropDown;
    int ItemHeight = 0;  // 0: the control's own
    int DropDownHeight = 200;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const { return FItems.at(index); }
    void SetString(int index, const std::string& text);
    int Add(const std::string& text);
    void Delete(int index);
    void Exchange(int a, int b);
    void Clear();
    int ItemIndex();
    void SetItemIndex(int index);  // raises no OnChange
    std::string Text();
    // Setting the text from code raises no OnChange, as with the class library.
    void SetText(const std::string& text);
    // A typed change, a choice from the list, or Enter in the edit part, which
    // confirms the text as it stands.
    TNotifyEvent OnChange;

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    friend LRESULT CALLBACK ComboEditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    std::vector<std::string> FItems;
    int FItemIndex = -1;
    std::string FText;
    bool FSettingText = false;
};

// A frame with a caption; its children align inside the frame.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    RECT AlignArea() override;
    void Paint(TCanvas& canvas) override;
};

// The standard buttons: caption, picture, modal result, default or cancel.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes };

// A push button with an optional picture beside its caption. A modal result
// closes its modal form with that result; Enter clicks the default button (or
// the focused one), Escape the cancel button.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* owner) : TWinControl(owner) { TabStop = true; }
    TBitmap Glyph;
    int ModalResult = 0;
    bool Default = false;
    bool Cancel = false;
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Draw(const DRAWITEMSTRUCT& item);
    TBitBtnKind FKind = bkCustom;
};

// A list box window of text lines, drawn in its control colours (the
// window's unless set) as an edit is; the lists built on it keep their own
// items and show them with ShowLines.
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* owner);
    int ItemHeight = 16;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Replaces the window's lines, the one at selected (-1: none) selected.
    void ShowLines(const std::vector<std::string>& lines, int selected);

private:
    TControlColors FColors;
};

// A box with a caption that the user checks and clears. OnClick follows
// every change of Checked, by the user or from code, as with the class library.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner) : TWinControl(owner) { TabStop = true; }
    bool Checked();
    void SetChecked(bool checked);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool FChecked = false;
};

// A list kept sorted without regard to letter case, with a check box per item.
// OnClick follows every selection by the keyboard and every mouse click on
// the list, once a click, when the button is released; a click on a check box
// toggles it (OnClickCheck) and is then reported as a click too.
class TCheckListBox : public TWinControl {
public:
    explicit TCheckListBox(TComponent* owner) : TWinControl(owner) { TabStop = true; }
    int ItemHeight = 12;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const { return FItems.at(index).Text; }
    int Add(const std::string& text);  // returns the sorted position
    void Clear();
    bool Checked(int index) const { return FItems.at(index).Checked; }
    void SetChecked(int index, bool checked);  // raises no OnClickCheck
    int ItemIndex();
    void SetItemIndex(int index);
    // The item at a client point, or -1 below the last one.
    int ItemAtPos(int x, int y);
    // The rectangle of an item in client coordinates.
    RECT ItemRect(int index);
    TNotifyEvent OnClickCheck;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void KeyDown(WORD& key, int shift) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct TItem {
        std::string Text;
        bool Checked = false;
    };
    void ToggleCheck(int index);
    void DrawItem(const DRAWITEMSTRUCT& item);
    std::vector<TItem> FItems;
    int FItemIndex = -1;
    // Between a left button's press and release: the list box reports its
    // selection changes (once or twice a click), reported as one click.
    bool FMouseClick = false;
    bool FSelectionChanged = false;
};
