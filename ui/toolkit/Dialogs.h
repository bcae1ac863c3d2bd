// Message boxes, the standard error box and exception reporting, all through
// one replaceable hook so that tests can answer them. Every box holds the
// whole thread: the other windows take no input until it is answered.
#pragma once
#include "ui/toolkit/Controls.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

// Dialog results, as the class library numbers them (Win32's ID values).
enum : int { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrYes = IDYES, mrNo = IDNO };

struct TMessageRequest {
    HWND Owner;
    std::string Text;
    std::string Caption;
    UINT Flags;  // MB_ flags: MB_OK or MB_YESNO, and an icon
};

// Answers every box the module shows instead of the user (IDOK, IDYES, IDNO,
// or IDCANCEL for a question closed from its title bar); an empty hook shows
// the boxes again.
using TMessageHook = std::function<int(const TMessageRequest&)>;
void SetMessageHook(TMessageHook hook);

int MessageBoxText(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// Information with an OK button.
void ShowMessage(const std::string& text);
// A question with Yes and No; closing it with the title bar's button or
// Escape gives mrCancel.
int AskYesNo(const std::string& text);
// The standard error box.
void ShowException(const std::exception& error);
// What every event dispatch does with an escaping exception: EAbort is
// silent, everything else reaches the standard error box. Never throws, even
// when showing the box fails.
void HandleException(std::exception_ptr error) noexcept;

// The caption of the module's message boxes.
extern std::string ApplicationTitle;

// WinHelp with a context number, through a replaceable hook.
using THelpHook = std::function<bool(HWND owner, const std::string& file, UINT command, DWORD data)>;
void SetHelpHook(THelpHook hook);
bool HelpContext(HWND owner, const std::string& file, DWORD context);

// The mouse cursor's screen position, replaceable by tests.
using TCursorPosHook = std::function<POINT()>;
void SetCursorPosHook(TCursorPosHook hook);
POINT CursorPos();

// A verb of the shell ("open", ...) on a file or a web address, through a
// replaceable hook: tests see the request and no other program starts.
struct TShellRequest {
    HWND Owner;
    std::string Verb;
    std::string File;
    std::string Parameters;  // empty: none
    std::string Directory;   // empty: none
    int ShowCommand;         // SW_ value
};
// Answers true when the shell carried the verb out.
using TShellHook = std::function<bool(const TShellRequest&)>;
void SetShellHook(TShellHook hook);
bool ShellExecuteRequest(const TShellRequest& request);

// Shows the hourglass as the screen cursor while it lives; nested scopes keep
// it until the outermost one ends, whichever way it ends.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    static int Depth();

private:
    TCursor FOld;
};
