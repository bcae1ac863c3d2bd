#include "hostsim/ShellStandIn.h"

#include <cstdio>

namespace {

std::string Text(LPCSTR text)
{
    return text ? text : "";
}

HINSTANCE WINAPI StandInShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                     INT show)
{
    TShellCall call{owner, Text(verb), Text(file), Text(parameters), Text(directory), show};
    ShellCalls().push_back(call);
    // A program's parameters follow its name as the program would get them.
    const std::string arguments = call.Parameters.empty() ? "" : " " + call.Parameters;
    std::fprintf(stderr, "shell: %s \"%s\"%s (not started by the host stand-in)\n", call.Verb.c_str(),
                 call.File.c_str(), arguments.c_str());
    std::fflush(stderr);
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));  // above 32: success
}

}  // namespace

std::vector<TShellCall>& ShellCalls()
{
    static std::vector<TShellCall> calls;
    return calls;
}

// The loader has filled the module's import address table: each slot that
// holds the shell's own ShellExecuteA is rewritten.
bool RedirectShellExecute(HMODULE module)
{
    HMODULE shell = LoadLibraryA("shell32.dll");
    auto real = reinterpret_cast<ULONG_PTR>(GetProcAddress(shell, "ShellExecuteA"));
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool redirected = false;
    if (!real || !imports.VirtualAddress)
        return false;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); slot->u1.Function; ++slot) {
            if (slot->u1.Function != real)
                continue;
            DWORD protection = 0;
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&StandInShellExecute);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
            redirected = true;
        }
    return redirected;
}
