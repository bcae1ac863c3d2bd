// The manual in the unpacked release archive: each picture and file it links
// to is in the archive, each of its links within the page has a target, and
// each section the module's help images open is there.
#include "plugin/HelpTopics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Folder = "tsx";

std::string ReadManual()
{
    std::ifstream file(Folder / ManualFileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of every attribute `name="..."` of the page.
std::vector<std::string> Attributes(const std::string& page, const std::string& name)
{
    std::vector<std::string> values;
    const std::string start = " " + name + "=\"";
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        size_t begin = at + start.size(), end = page.find('"', begin);
        if (end == std::string::npos)
            break;
        values.push_back(page.substr(begin, end - begin));
    }
    return values;
}

class ManualTest : public testing::Test {
protected:
    void SetUp() override
    {
        Page = ReadManual();
        ASSERT_FALSE(Page.empty()) << "no " << (Folder / ManualFileName).string();
        for (const std::string& id : Attributes(Page, "id"))
            EXPECT_TRUE(Ids.insert(id).second) << "two sections are named " << id;
    }
    std::string Page;
    std::set<std::string> Ids;
};

TEST_F(ManualTest, EveryPictureAndFileItLinksToIsInTheArchive)
{
    std::vector<std::string> links = Attributes(Page, "src");
    EXPECT_FALSE(links.empty());
    for (const std::string& href : Attributes(Page, "href"))
        if (href.find(':') == std::string::npos && href[0] != '#')
            links.push_back(href.substr(0, href.find('#')));
    for (const std::string& link : links)
        EXPECT_TRUE(std::filesystem::is_regular_file(Folder / link)) << link;
}

TEST_F(ManualTest, EveryLinkWithinThePageHasItsSection)
{
    for (const std::string& href : Attributes(Page, "href"))
        EXPECT_TRUE(href[0] != '#' || Ids.count(href.substr(1))) << href;
}

TEST_F(ManualTest, EachSectionTheHelpImagesOpenIsThere)
{
    for (const THelpTopic& topic : HelpTopics)
        EXPECT_TRUE(Ids.count(topic.Anchor)) << topic.Anchor;
}

}  // namespace
