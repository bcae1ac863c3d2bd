// The help of the module's windows: the context number each window has in a
// WinHelp file and its section of the manual, and the manual's web address.
#pragma once
#include <string>

struct THelpTopic {
    unsigned long Context;  // in Quillmere2.HLP
    const char* Anchor;     // the id of the manual's section
};

inline constexpr THelpTopic MainWindowHelp{30, "main"};
inline constexpr THelpTopic AuditionHelp{130, "audition"};
inline constexpr THelpTopic ImageImportHelp{200, "import"};
inline constexpr THelpTopic HelpTopics[] = {MainWindowHelp, AuditionHelp, ImageImportHelp};

// Both live in the host's tsx folder, beside the module.
inline constexpr char HelpFileName[] = "Quillmere2.HLP";
inline constexpr char ManualFileName[] = "Quillmere2.html";

// The file URL of a Windows path with a section anchor:
// "C:\trueSpace 4\tsx\Quillmere2.html" and "main" give
// "file:///C:/trueSpace%204/tsx/Quillmere2.html#main"; a network path
// "\\server\share\..." gives "file://server/share/...".
std::string ManualAddress(const std::string& path, const std::string& anchor);
