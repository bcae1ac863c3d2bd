// mlbtool sheet: the size of the picture, and cells drawn as the grid draws them;
// mlbtool thumbs: a picture of each thumbnail, named after its material.
#include "ToolTest.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {
struct TPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

class SheetTest : public ToolTest {
protected:
    TPicture Load(const std::string& relative)
    {
        std::vector<uint8_t> png = Bytes(relative);
        TPicture picture;
        int channels = 0;
        uint8_t* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &picture.Width,
                                             &picture.Height, &channels, 3);
        EXPECT_NE(rgb, nullptr) << relative;
        if (rgb)
            picture.Rgb.assign(rgb, rgb + static_cast<size_t>(picture.Width) * picture.Height * 3);
        stbi_image_free(rgb);
        return picture;
    }
    std::vector<TTfLibMaterial> Materials(int count)
    {
        std::vector<TTfLibMaterial> materials;
        for (int i = 0; i < count; ++i)
            materials.push_back(Material(i % 2 ? "" : "Material " + std::to_string(i), "", "", "", i + 1));
        return materials;
    }
};

constexpr uint32_t Black = 0, White = 0xFFFFFF, Gray = 0x808080, Silver = 0xC0C0C0;

struct TSizeCase {
    int Count, Columns, Width, Height;
};

TEST_F(SheetTest, SizeFollowsCountAndColumns)
{
    const TSizeCase cases[] = {
        {0, 3, 192, 14 + 76},     {1, 1, 64, 14 + 76},      {4, 2, 128, 14 + 2 * 76},
        {5, 2, 128, 14 + 3 * 76}, {3, 10, 640, 14 + 76},    {21, 10, 640, 14 + 3 * 76},
        {2, 1000, 64000, 14 + 76},  // the most columns the option takes
    };
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " in " + std::to_string(c.Columns));
        std::string lib = Library("lib.mlb", Materials(c.Count));
        TToolRun run = RunTool({"sheet", lib, Path("sheet.png"), "--columns", std::to_string(c.Columns)});
        ASSERT_EQ(run.Status, 0) << run.Err;
        TPicture sheet = Load("sheet.png");
        EXPECT_EQ(sheet.Width, c.Width);
        EXPECT_EQ(sheet.Height, c.Height);
    }
    std::string lib = Library("lib.mlb", Materials(11));
    RunTool({"sheet", lib, Path("sheet.png")});
    EXPECT_EQ(Load("sheet.png").Width, 640);  // ten columns unless told
}

TEST_F(SheetTest, ThumbsWritesEachThumbnailNamedByIndexAndTheSafeStartOfItsName)
{
    const std::string longest(63, 'm');  // with the Q: the most characters of a name a file name takes
    const std::vector<std::pair<std::string, std::string>> names{
        {"Oak", "000_Oak.png"},
        {"", "001.png"},
        {"a/b:c (2).", "002_a_b_c (2)_.png"},  // unsafe characters, and a trailing dot Windows would drop
        {longest + "Q", "003_" + longest + "Q.png"},
        {longest + "QZ", "004_" + longest + "Q.png"},
    };
    std::vector<TTfLibMaterial> materials;
    for (const auto& [name, file] : names)
        materials.push_back(Material(name, "", "", "", static_cast<int>(materials.size()) + 1));
    std::string lib = Library("lib.mlb", materials);
    std::filesystem::create_directories(Work.Native("thumbs"));
    TToolRun run = RunTool({"thumbs", lib, Path("thumbs")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "5 thumbnails written to " + Path("thumbs") + "\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Work.Native("thumbs")))
        ++files;
    EXPECT_EQ(files, 5);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].second);
        TPicture thumb = Load("thumbs/" + names[i].second);
        ASSERT_EQ(thumb.Width, ThumbSize);
        ASSERT_EQ(thumb.Height, ThumbSize);
        int wrong = 0;
        for (int y = 0; y < ThumbSize; ++y)
            for (int x = 0; x < ThumbSize; ++x)
                wrong += thumb.At(x, y) != Unpack565(materials[i].Row(y)[x]);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SheetTest, CellsHoldTheThumbnailsInLibraryOrderWithFrameAndNameBox)
{
    std::vector<TTfLibMaterial> materials = Materials(5);
    std::string lib = Library("lib.mlb", materials);
    ASSERT_EQ(RunTool({"sheet", "--columns=3", lib, Path("sheet.png")}).Status, 0);
    TPicture sheet = Load("sheet.png");
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        int l = (index % 3) * 64, t = 14 + (index / 3) * 76, r = l + 64, b = t + 76;
        int wrong = 0;
        for (int y = 0; y < ThumbSize; ++y)
            for (int x = 0; x < ThumbSize; ++x)
                wrong += sheet.At(l + 4 + x, t + 4 + y) != Unpack565(materials[index].Row(y)[x]);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(sheet.At(l + 3, t + 3), White);
        EXPECT_EQ(sheet.At(r - 4, t + 3), White);
        EXPECT_EQ(sheet.At(l + 3, b - 5), White);
        EXPECT_EQ(sheet.At(l + 3, b - 3), Black);
        EXPECT_EQ(sheet.At(r - 3, b - 3), Black);
        EXPECT_EQ(sheet.At(r - 3, t + 4), Black);
        EXPECT_EQ(sheet.At(l + 1, t + 1), Gray);
        // The silver name box, with the name written in it when there is one.
        EXPECT_EQ(sheet.At(r - 5, b - 5), Silver);
        int inked = 0;
        for (int y = t + 60; y < b - 4; ++y)
            for (int x = l + 4; x < r - 4; ++x)
                inked += sheet.At(x, y) != Silver;
        if (materials[index].FName.empty())
            EXPECT_EQ(inked, 0);
        else
            EXPECT_GT(inked, 10);
    }
    // The sixth cell is empty; the title bar runs across the whole picture.
    EXPECT_EQ(sheet.At(2 * 64 + 32, 14 + 76 + 38), Gray);
    EXPECT_EQ(sheet.At(191, 5), Black);
    int yellow = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 60; ++x)
            yellow += (sheet.At(x, y) & 0xFF) > 128 && ((sheet.At(x, y) >> 16) & 0xFF) < 64;
    EXPECT_GT(yellow, 10);  // the library's name
}

TEST_F(SheetTest, EmptyLibraryShowsTheStripedCell)
{
    std::string lib = Library("empty.mlb", {});
    ASSERT_EQ(RunTool({"sheet", lib, Path("sheet.png"), "--columns", "2"}).Status, 0);
    TPicture sheet = Load("sheet.png");
    EXPECT_EQ(sheet.At(4, 18), 0x606060u);
    EXPECT_EQ(sheet.At(4 + 7, 18), 0xB0B0B0u);
    EXPECT_EQ(sheet.At(64 + 32, 14 + 38), Gray);
}

TEST_F(SheetTest, WrongColumnsOrUnreadableLibrary)
{
    std::string lib = Library("lib.mlb", Materials(2));
    for (const char* columns : {"0", "1001", "x", "3x", ""})
        EXPECT_EQ(RunTool({"sheet", lib, Path("sheet.png"), "--columns", columns}).Status, 2) << columns;
    EXPECT_EQ(RunTool({"sheet", Path("none.mlb"), Path("sheet.png")}).Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Work.Native("sheet.png")));
    EXPECT_EQ(RunTool({"sheet", lib, Path("no folder\\sheet.png")}).Status, 1);
}
}  // namespace
