#include <gtest/gtest.h>

#include "library/LibPage.h"
#include "rtl/Streams.h"

namespace {
std::vector<std::string> Items(const TLibPage& page)
{
    std::vector<std::string> items;
    for (int i = 0; i < page.Count(); ++i)
        items.push_back(page.Strings(i));
    return items;
}

std::vector<uint8_t> Record(const std::string& name, int32_t length, const std::string& text)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.resize(33, 0);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(LibPage, RecordHoldsNameLengthAndLines)
{
    TLibPage page;
    page.FName = "Page 1";
    page.Add("C:\\Libs\\Wood.mlb");
    page.Add("C:\\Libs\\Stone.mlb");
    TMemoryStream stream;
    page.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), Record("Page 1", 37, "C:\\Libs\\Wood.mlb\r\nC:\\Libs\\Stone.mlb\r\n"));

    stream.SetPosition(0);
    TLibPage loaded;
    loaded.Add("replaced");
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.FName.Str(), "Page 1");
    EXPECT_EQ(Items(loaded), Items(page));
}

TEST(LibPage, EmptyPageIs37Bytes)
{
    TLibPage page;
    TMemoryStream stream;
    page.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), Record("", 0, ""));
    stream.SetPosition(0);
    TLibPage loaded;
    loaded.FName = "old";
    loaded.Add("x");
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.FName.Str(), "");
    EXPECT_EQ(loaded.Count(), 0);
}

TEST(LibPage, ItemTextSplitsAtAnyLineBreak)
{
    struct TCase {
        std::string text;
        std::vector<std::string> items;
    };
    const TCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\n", {"a", "b"}},   {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\n\r\nb\r\n", {"a", "", "b"}}, {"", {}},
        {"a", {"a"}},               {"\r\n", {""}},            {"a\n\r b", {"a", "", " b"}},
    };
    for (const auto& c : cases) {
        TMemoryStream stream(Record("P", static_cast<int32_t>(c.text.size()), c.text));
        TLibPage page;
        page.LoadFromStream(stream);
        EXPECT_EQ(Items(page), c.items) << c.text;
    }
}

TEST(LibPage, LengthIsBoundedByTheStream)
{
    struct TCase {
        int32_t length;
        std::string text;
        std::vector<std::string> items;
        int64_t left;  // bytes after the record that stay unread
    };
    const TCase cases[] = {
        {0x7FFFFFFF, "a\r\nb", {"a", "b"}, 0},
        {-5, "a\r\n", {}, 3},
        {3, "ab\r\nc", {"ab"}, 2},
    };
    for (const auto& c : cases) {
        TMemoryStream stream(Record("P", c.length, c.text));
        TLibPage page;
        page.LoadFromStream(stream);
        EXPECT_EQ(Items(page), c.items) << c.length;
        EXPECT_EQ(stream.Remaining(), c.left);
    }
}

TEST(LibPage, ShortOrDamagedHeaderRaisesAndKeepsThePage)
{
    std::vector<uint8_t> whole = Record("Name", 0, "");
    std::vector<uint8_t> damaged = whole;
    damaged[0] = 33;
    const std::vector<uint8_t> cases[] = {{}, {whole.begin(), whole.begin() + 20},
                                          {whole.begin(), whole.begin() + 35}, damaged};
    for (const auto& bytes : cases) {
        TMemoryStream stream(bytes);
        TLibPage page;
        page.FName = "Kept";
        page.Add("kept");
        EXPECT_THROW(page.LoadFromStream(stream), EReadError) << bytes.size();
        EXPECT_EQ(page.FName.Str(), "Kept");
        EXPECT_EQ(Items(page), std::vector<std::string>{"kept"});
    }
}

TEST(LibPage, RecordsFollowOneAnother)
{
    TMemoryStream stream;
    for (const char* name : {"First", "Second"}) {
        TLibPage page;
        page.FName = name;
        page.Add(std::string("C:\\") + name + ".mlb");
        page.SaveToStream(stream);
    }
    stream.SetPosition(0);
    for (const char* name : {"First", "Second"}) {
        TLibPage page;
        page.LoadFromStream(stream);
        EXPECT_EQ(page.FName.Str(), name);
        EXPECT_EQ(Items(page), std::vector<std::string>{std::string("C:\\") + name + ".mlb"});
    }
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(LibPage, NameKeepsAtMost32Characters)
{
    TLibPage page;
    page.FName = std::string(40, 'n');
    EXPECT_EQ(page.FName.Str(), std::string(32, 'n'));
    page.FName = "Short";
    TMemoryStream stream;
    page.SaveToStream(stream);
    stream.SetPosition(0);
    TLibPage loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.FName.Str(), "Short");

    // A stored name of the full 32 characters loads; a length byte of 33 is damage.
    const struct {
        size_t Length;
        bool Loads;
    } cases[] = {{32, true}, {33, false}};
    for (const auto& c : cases) {
        std::string name(c.Length, 'n');
        TMemoryStream record(Record(name, 3, "a\r\n"));
        TLibPage page;
        if (c.Loads) {
            page.LoadFromStream(record);
            EXPECT_EQ(page.FName.Str(), name);
            EXPECT_EQ(Items(page), std::vector<std::string>{"a"});
        } else {
            EXPECT_THROW(page.LoadFromStream(record), EReadError);
        }
    }
}

// Items are the files their paths name: letter case is ignored where the file
// system ignores it (Windows), relative forms are resolved everywhere.
TEST(LibPage, IndexOfFindsTheFileAPathNames)
{
    TLibPage page;
    page.Add("C:\\Libs\\Wood.mlb");
    page.Add("C:\\Libs\\Stone.mlb");
    page.Add("C:\\Libs\\stone.mlb");
#ifdef _WIN32
    EXPECT_EQ(page.IndexOf("c:\\libs\\STONE.MLB"), 1);
#else
    EXPECT_EQ(page.IndexOf("c:\\libs\\STONE.MLB"), -1);
    EXPECT_EQ(page.IndexOf("C:\\Libs\\stone.mlb"), 2);
#endif
    EXPECT_EQ(page.IndexOf("C:\\Libs\\Old\\..\\Stone.mlb"), 1);
    EXPECT_EQ(page.IndexOf("C:\\Libs\\Wood.ml"), -1);
    EXPECT_EQ(page.IndexOf("Wood.mlb"), -1);
}

TEST(LibPage, ItemsGoInAndOutAtBothEnds)
{
    TLibPage page;
    page.Add("B.mlb");
    page.Insert(1, "C.mlb");
    page.Insert(0, "A.mlb");
    EXPECT_EQ(Items(page), (std::vector<std::string>{"A.mlb", "B.mlb", "C.mlb"}));
    EXPECT_THROW(page.Insert(4, "D.mlb"), std::out_of_range);
    EXPECT_THROW(page.Insert(-1, "D.mlb"), std::out_of_range);
    page.Exchange(0, 2);
    EXPECT_THROW(page.Exchange(1, 3), std::out_of_range);
    EXPECT_THROW(page.Delete(3), std::out_of_range);
    page.Delete(2);
    EXPECT_EQ(Items(page), (std::vector<std::string>{"C.mlb", "B.mlb"}));
}

TEST(LibPage, DeletingAFileOrDuplicatesGoesByTheFileNamed)
{
    TLibPage page;
    for (const char* item : {"C:\\Libs\\Wood.mlb", "C:\\Libs\\Glass.mlb", "C:\\Libs\\.\\Wood.mlb",
                             "C:\\Libs\\Stone.mlb", "C:\\Other\\..\\Libs\\Glass.mlb"})
        page.Add(item);
    TLibPage twice = page;
    twice.DeleteDuplicates();
    EXPECT_EQ(Items(twice), (std::vector<std::string>{"C:\\Libs\\Wood.mlb", "C:\\Libs\\Glass.mlb",
                                                      "C:\\Libs\\Stone.mlb"}));
    EXPECT_EQ(page.DeleteAll("C:\\Libs\\Sub\\..\\Wood.mlb"), 2);
    EXPECT_EQ(Items(page), (std::vector<std::string>{"C:\\Libs\\Glass.mlb", "C:\\Libs\\Stone.mlb",
                                                     "C:\\Other\\..\\Libs\\Glass.mlb"}));
    EXPECT_EQ(page.DeleteAll("C:\\Libs\\Bronze.mlb"), 0);
    EXPECT_EQ(page.Count(), 3);
}

TEST(LibPage, SortOrdersByFileNameOnly)
{
    struct TCase {
        std::vector<std::string> items;
        std::vector<std::string> sorted;
    };
    const TCase cases[] = {
        {{"C:\\B\\zeta.mlb", "D:\\apple.mlb", "C:\\A\\Mango.mlb"},
         {"D:\\apple.mlb", "C:\\A\\Mango.mlb", "C:\\B\\zeta.mlb"}},
        {{"C:\\only.mlb"}, {"C:\\only.mlb"}},
        {{}, {}},
        {{"E:b.mlb", "C:\\x\\a.mlb", "C:/y/c.mlb", "D:\\Z\\B2.mlb"}, {"C:\\x\\a.mlb", "E:b.mlb", "D:\\Z\\B2.mlb", "C:/y/c.mlb"}},
        {{"5", "4", "3", "2", "1", "0", "9", "8", "7", "6"}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& c : cases) {
        TLibPage page;
        for (const auto& item : c.items)
            page.Add(item);
        page.Sort();
        EXPECT_EQ(Items(page), c.sorted);
    }
}

TEST(LibPage, SortKeepsEveryItemOfEqualNames)
{
    TLibPage page;
    for (const char* item : {"C:\\a\\lib.mlb", "C:\\b\\LIB.mlb", "C:\\c\\a.mlb", "C:\\d\\lib.mlb"})
        page.Add(item);
    page.Sort();
    EXPECT_EQ(page.Strings(0), "C:\\c\\a.mlb");
    std::vector<std::string> rest{page.Strings(1), page.Strings(2), page.Strings(3)};
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"C:\\a\\lib.mlb", "C:\\b\\LIB.mlb", "C:\\d\\lib.mlb"}));
}
}  // namespace
