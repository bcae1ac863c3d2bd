#include "plugin/HelpTopics.h"

#include <cstdio>
#include <cstring>

namespace {
// Characters a URL path holds as they are. Bytes above 127 stay too: the
// address reaches the browser through the ANSI code page, which turns them
// into the characters they stand for, and the browser encodes those itself.
bool KeptInPath(unsigned char c)
{
    return c >= 0x80 || (c > ' ' && c < 0x7F && !std::strchr("\"#%<>?[\\]^`{|}", c));
}
}  // namespace

std::string ManualAddress(const std::string& path, const std::string& anchor)
{
    const bool network = path.rfind("\\\\", 0) == 0;
    std::string address = network ? "file:" : "file:///";
    for (unsigned char c : path) {
        if (c == '\\') {
            address += '/';
        } else if (KeptInPath(c)) {
            address += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address + "#" + anchor;
}
