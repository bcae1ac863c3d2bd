// Labels, edits, drop-down boxes, group boxes, push buttons and the check
// list box.
#pragma once
#include "ui/toolkit/Controls.h"

#include <string>
#include <vector>

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner) : TGraphicControl(owner) {}
    void Paint(TCanvas& canvas) override;
};

// A single-line edit; OnChange follows every change of its text, typed or set.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner) : TWinControl(owner) {}
    std::string Text();
    void SetText(const std::string& text);
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool FSettingText = false;
};

// A drop-down list, fixed (csDropDownList) or editable (csDropDown).
enum TComboStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner) : TWinControl(owner) {}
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

// A push button with an optional picture beside its caption.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* owner) : TWinControl(owner) {}
    TBitmap Glyph;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// A list kept sorted without regard to letter case, with a check box per item.
class TCheckListBox : public TWinControl {
public:
    explicit TCheckListBox(TComponent* owner) : TWinControl(owner) {}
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
    void KeyDown(WORD key, int shift) override;

private:
    struct TItem {
        std::string Text;
        bool Checked = false;
    };
    void ToggleCheck(int index);
    void DrawItem(const DRAWITEMSTRUCT& item);
    std::vector<TItem> FItems;
    int FItemIndex = -1;
};
