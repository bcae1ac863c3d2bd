#include "ui/controls/KnobEdit.h"

#include "ui/controls/UserLocale.h"

TKnobEdit::TKnobEdit(TComponent* owner) : TEdit(owner), FModel(*this, UserDecimalSeparator()) {}

// Only knobs are ever bound, so the bound model is a knob.
TKnob* TKnobEdit::Knob() const
{
    return static_cast<TKnob*>(FModel.Knob());
}

void TKnobEdit::SetKnob(TKnob* knob)
{
    FModel.SetKnob(knob);
}

void TKnobEdit::CreateParams(TCreateParams& params)
{
    TEdit::CreateParams(params);
    // A right-aligned multi-line edit wraps instead of scrolling sideways,
    // and would refuse what does not fit unless it may scroll down.
    params.Style |= ES_RIGHT | ES_MULTILINE | ES_AUTOVSCROLL;
}

void TKnobEdit::HandleCreated()
{
    TEdit::HandleCreated();
    RemoveMargins();
}

void TKnobEdit::FontChanged()
{
    TEdit::FontChanged();
    RemoveMargins();
}

// The box is only a little wider than a value like 0.33; the margins a new
// font brings would make such a value wrap out of sight.
void TKnobEdit::RemoveMargins()
{
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void TKnobEdit::KeyPress(char& key)
{
    if (FModel.KeyPress(key)) {
        key = 0;
        return;
    }
    TEdit::KeyPress(key);
}

void TKnobEdit::DoExit()
{
    FModel.Exit();
    TEdit::DoExit();
}

// Asked with the key's message, a multi-line edit acts as in a dialog: Escape
// would close the window it sits in and Enter would look for a default
// button. Asked without, it only says what it wants; Tab it leaves to the form.
LRESULT TKnobEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_GETDLGCODE)
        return TEdit::WndProc(message, wParam, lParam);
    LRESULT code = TEdit::WndProc(message, wParam, 0);
    if (wParam == VK_TAB)
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    return code;
}

std::string TKnobEdit::EditText() const
{
    return const_cast<TKnobEdit*>(this)->Text();
}

void TKnobEdit::ShowEditText(const std::string& text)
{
    SetText(text);
    Repaint();
}

std::uint32_t TKnobEdit::FontColor() const
{
    return Font().Color;
}

void TKnobEdit::SetFontColor(std::uint32_t color)
{
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

int TKnobEdit::ColorTag() const
{
    return Tag;
}

void TKnobEdit::SetColorTag(int tag)
{
    Tag = tag;
}
