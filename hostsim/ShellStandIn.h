// The host stand-in lets its extension start no other program through the
// shell: the extension's import of ShellExecuteA is pointed at a stand-in that
// records the call, prints it to standard error and reports success. A web
// address the extension opens thus shows up in the log, not in a browser.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct TShellCall {
    HWND Owner;
    std::string Verb, File, Parameters, Directory;  // a null argument reads as empty
    int ShowCommand;
};

// Points every import of ShellExecuteA in the loaded module at the stand-in;
// false when the module imports it nowhere.
bool RedirectShellExecute(HMODULE module);
// The calls the stand-in received, oldest first; tests clear it.
std::vector<TShellCall>& ShellCalls();
