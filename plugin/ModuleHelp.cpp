#include "plugin/ModuleHelp.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/toolkit/Dialogs.h"

#include <shlwapi.h>

namespace {
// The program that opens web addresses. A file URL handed to the shell
// itself loses its "#section": Windows opens the file, not the address.
std::string WebBrowser()
{
    char program[MAX_PATH] = {};
    DWORD size = sizeof program;
    HRESULT found = AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, "http", "open", program, &size);
    return SUCCEEDED(found) ? std::string(program) : std::string();
}

bool Open(HWND owner, const std::string& file, const std::string& parameters)
{
    return ShellExecuteRequest(TShellRequest{owner, "open", file, parameters, "", SW_SHOWNORMAL});
}

void OpenManual(HWND owner, const std::string& manual, const THelpTopic& topic)
{
    const std::string address = ManualAddress(manual, topic.Anchor);
    const std::string browser = WebBrowser();
    // Without a browser that starts, the shell still shows the page, at its top.
    if ((!browser.empty() && Open(owner, browser, "\"" + address + "\"")) || Open(owner, address, ""))
        return;
    ShowMessage("Windows could not open the Quillmere manual:\r\r" + manual +
                "\r\rPlease open it in your web browser.");
}
}  // namespace

void ShowHelp(HWND owner, const THelpTopic& topic)
{
    const std::string folder = ExeFolder + "tsx\\";
    const std::string helpFile = folder + HelpFileName, manual = folder + ManualFileName;
    if (Platform::FileExists(helpFile))
        HelpContext(owner, helpFile, topic.Context);
    else if (Platform::FileExists(manual))
        OpenManual(owner, manual, topic);
    else
        ShowMessage("The Quillmere manual is missing. It belongs in trueSpace's tsx folder, beside the extension:"
                    "\r\r" + manual +
                    "\r\rCopy Quillmere2.html and its folder Quillmere2-manual there from the Quillmere archive.");
}
