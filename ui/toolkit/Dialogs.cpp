/*
 * Funnels message boxes, help, cursor queries and shell requests through replaceable hooks: an
 * installed hook answers, an empty one lets the real call through. Boxes all go by way of
 * MessageBoxText, which runs a TMessageForm and falls back on the system's box if that throws.
 * HandleException builds on it to end an exception's journey. The hooks and the hourglass depth
 * are shared by the whole process without locks, so they belong to one thread.
 */
#include "ui/toolkit/Dialogs.h"

#include "ui/toolkit/Classes.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/MessageForm.h"

#include <shellapi.h>

std::string ApplicationTitle = "Quillmere 2.0";

namespace {
// Built on first use, so a hook can be installed even from another file's static initialization.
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
    if (MessageHook()) {
        // Lives until the hook has returned, so the hook's answer is computed under the same hold
        // as a real box.
        TTaskWindowsDisabled disabled;
        return MessageHook()(request);
    }
    try {
        TMessageForm box(request);
        return box.Execute();
    } catch (...) {
        // When not even a small window can be made, the system's box still tells the user.
        return MessageBoxA(owner, text.c_str(), caption.c_str(), flags | MB_TASKMODAL);
    }
}

void ShowMessage(const std::string& text)
{
    MessageBoxText(ActiveOwner(), text, ApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

int AskYesNo(const std::string& text)
{
    return MessageBoxText(ActiveOwner(), text, ApplicationTitle, MB_YESNO | MB_ICONQUESTION);
}

void ShowException(const std::exception& error)
{
    MessageBoxText(ActiveOwner(), error.what(), ApplicationTitle, MB_OK | MB_ICONERROR);
}

// `error` must not be null, as rethrowing is what sorts it by type. EAbort is caught first so that
// it does not reach the error box.
void HandleException(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            ShowException(e);
        } catch (...) {
            ShowException(std::runtime_error("Unexpected error"));
        }
    } catch (...) {
        // Showing the error failed as well; there is nobody left to tell, and
        // nothing may leave for Windows or the host.
    }
}

namespace {
THelpHook& HelpHook()
{
    static THelpHook hook;
    return hook;
}

TCursorPosHook& CursorHook()
{
    static TCursorPosHook hook;
    return hook;
}

TShellHook& ShellHook()
{
    static TShellHook hook;
    return hook;
}

// The shell takes null, not an empty string, as no parameters or no directory.
const char* NullIfEmpty(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

int HourglassDepth = 0;
}  // namespace

void SetHelpHook(THelpHook hook)
{
    HelpHook() = std::move(hook);
}

bool HelpContext(HWND owner, const std::string& file, DWORD context)
{
    if (HelpHook())
        return HelpHook()(owner, file, HELP_CONTEXT, context);
    return WinHelpA(owner, file.c_str(), HELP_CONTEXT, context) != FALSE;
}

void SetCursorPosHook(TCursorPosHook hook)
{
    CursorHook() = std::move(hook);
}

POINT CursorPos()
{
    if (CursorHook())
        return CursorHook()();
    // Stays (0, 0) if the position cannot be read.
    POINT p{};
    GetCursorPos(&p);
    return p;
}

void SetShellHook(TShellHook hook)
{
    ShellHook() = std::move(hook);
}

bool ShellExecuteRequest(const TShellRequest& request)
{
    if (ShellHook())
        return ShellHook()(request);
    HINSTANCE result = ShellExecuteA(request.Owner, request.Verb.c_str(), request.File.c_str(),
                                     NullIfEmpty(request.Parameters), NullIfEmpty(request.Directory),
                                     request.ShowCommand);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// Scopes must end in reverse order. The outer one saves the ordinary cursor, an inner one saves
// the hourglass and puts the hourglass back, and the outer one then restores the ordinary cursor.
THourglass::THourglass() : FOld(Screen->Cursor())
{
    ++HourglassDepth;
    Screen->SetCursor(crHourGlass);
}

THourglass::~THourglass()
{
    --HourglassDepth;
    Screen->SetCursor(FOld);
}

int THourglass::Depth()
{
    return HourglassDepth;
}
