#include "ui/toolkit/Dialogs.h"

#include "ui/toolkit/Classes.h"

std::string ApplicationTitle = "Quillmere 2.0";

namespace {
TMessageHook& MessageHook()
{
    static TMessageHook hook;
    return hook;
}

HWND ActiveOwner()
{
    HWND active = GetActiveWindow();
    return active ? active : nullptr;
}
}  // namespace

void SetMessageHook(TMessageHook hook)
{
    MessageHook() = std::move(hook);
}

int MessageBoxText(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    TMessageRequest request{owner, text, caption, flags};
    if (MessageHook())
        return MessageHook()(request);
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags | MB_TASKMODAL);
}

void ShowMessage(const std::string& text)
{
    MessageBoxText(ActiveOwner(), text, ApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

int AskYesNo(const std::string& text)
{
    // A Win32 Yes/No box cannot be closed from its title bar; with a Cancel
    // button it can, and both the button and the close give mrCancel.
    return MessageBoxText(ActiveOwner(), text, "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
}

void ShowException(const std::exception& error)
{
    MessageBoxText(ActiveOwner(), error.what(), ApplicationTitle, MB_OK | MB_ICONERROR);
}

void HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unexpected error"));
    }
}
