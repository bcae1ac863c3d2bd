// The manual's web address: a file URL that a browser opens at the section,
// whatever characters the trueSpace folder's name holds.
#include "plugin/HelpTopics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ManualAddress, IsAFileUrlOfThePathWithTheSection)
{
    struct TCase {
        std::string Path, Anchor, Address;
    };
    const TCase cases[] = {
        {"C:\\trueSpace\\tsx\\Quillmere2.html", "main", "file:///C:/trueSpace/tsx/Quillmere2.html#main"},
        {"C:\\Program Files\\trueSpace 4.3\\tsx\\Quillmere2.html", "import",
         "file:///C:/Program%20Files/trueSpace%204.3/tsx/Quillmere2.html#import"},
        // What would end the path early or start a query, or a second anchor.
        {"D:\\3D #1\\50% done?\\tsx\\Quillmere2.html", "audition",
         "file:///D:/3D%20%231/50%25%20done%3F/tsx/Quillmere2.html#audition"},
        {"C:\\[old]\\{new}\\a^b`c|d\\Quillmere2.html", "main",
         "file:///C:/%5Bold%5D/%7Bnew%7D/a%5Eb%60c%7Cd/Quillmere2.html#main"},
        // Kept as a URL path holds them.
        {"C:\\Tom's (work)\\a&b;c=d,e+f@g!$*~\\Quillmere2.html", "main",
         "file:///C:/Tom's%20(work)/a&b;c=d,e+f@g!$*~/Quillmere2.html#main"},
        // Latin-1 letters stay bytes of the ANSI code page.
        {"C:\\Mod\xE8les\\tsx\\Quillmere2.html", "main", "file:///C:/Mod\xE8les/tsx/Quillmere2.html#main"},
        {"\\\\studio\\share\\trueSpace\\tsx\\Quillmere2.html", "main",
         "file://studio/share/trueSpace/tsx/Quillmere2.html#main"},
        {"Z:\\home\\me\\build\\host\\tsx\\Quillmere2.html", "main",
         "file:///Z:/home/me/build/host/tsx/Quillmere2.html#main"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Address, ManualAddress(c.Path, c.Anchor)) << c.Path;
}

}  // namespace
