// Randomize runs of the Audition window under Wine against the host stand-in:
// the module's sequence drawn in order for the toggles that are down, the
// hidden file list applied to the image folders with their masks, and what
// each texturing toggle does to the cells' materials.
#include "tests/audition/AuditionWindowFixture.h"

#include "host/MaterialData.h"
#include "ui/audition/RandomSource.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

void SetName(char* field, const char* name)
{
    std::memset(field, 0, tsxFILENAME_BUFFER);
    std::strcpy(field, name);
}

class AuditionRandomizeWindowTest : public AuditionWindowTest {
protected:
    void SetUp() override
    {
        AuditionWindowTest::SetUp();
        WriteImage("textures", "brick.bmp", 150, 60, 40);
        WriteImage("textures", "Sky.jpg", 90, 140, 230);
        WriteImage("bumps", "dents.tga", 128, 128, 128);
        WriteImage("bumps", "Waves.bmp", 200, 200, 200);
        std::ofstream(Folder + "bumps\\notes.txt") << "not an image";
    }
    // The host's active material has a texture, a bump image and granite.
    void GiveImagesAndGranite()
    {
        HsimMaterial m = Original;
        SetName(m.TextureFile, "brick.bmp");
        m.Texture.Flags = 2;
        SetName(m.BumpFile, "dents.tga");
        m.Bump.Flags = 2;
        m.TextureType = tsxTEXTURE_GRANITE;
        m.Proc.Type = tsxTEXTURE_GRANITE;
        MakeActive(m);
    }
    std::string CurrentFolder() const
    {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof folder, folder);
        return folder;
    }
    void Randomize()
    {
        FastestSpeed();
        RunToEnd(Form()->RandomizeButton);
    }
};

TEST_F(AuditionRandomizeWindowTest, EachStepDrawsOneRealPerSurfaceToggleThenFourForTheColour)
{
    Open();
    ClickOn(Form()->RedBtn);  // shininess is down as designed
    ShowSettings();
    TRandomSource predicted = RandomSource;
    Randomize();
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CellData[k].Shininess, float(predicted.Real()));
        const long red = std::lrint(float(predicted.Real()) * 255.0L);
        EXPECT_EQ(CellData[k].Color[0], static_cast<float>(red) / 255.0f);
        for (int i = 0; i < 3; ++i)
            predicted.Real();
        EXPECT_EQ(CellData[k].Ambience, Original.Surface.Ambience);
    }
    const HsimMaterial now = ActiveMaterial();
    EXPECT_EQ(Original.Color[0], now.Color[0]);
    EXPECT_EQ(Original.Surface.Shininess, now.Surface.Shininess);
}

TEST_F(AuditionRandomizeWindowTest, BumpsComeFromTheBumpFolderAndTakeTheTextureAway)
{
    GiveImagesAndGranite();
    Open();
    ClickOn(Form()->BmpBtn);
    Randomize();
    const std::set<std::string> bumps{"dents.tga", "Waves.bmp"};
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const TTfMaterialData& d = CellData[k];
        EXPECT_EQ("", d.Texture.FileName);
        EXPECT_EQ(1u, bumps.count(d.Bump.FileName)) << d.Bump.FileName;
        EXPECT_EQ(2, d.Bump.Flags);
        EXPECT_GE(d.Bump.URepeats, 0.0f);
        EXPECT_LT(d.Bump.URepeats, 4.0f);
        EXPECT_GE(d.Bump.VRepeats, 0.0f);
        EXPECT_LT(d.Bump.VRepeats, 4.0f);
        EXPECT_GE(d.Bump.Amplitude, 0.0f);
        EXPECT_LT(d.Bump.Amplitude, 2.0f);
    }
    // The folder applied to the file list stays the current folder.
    EXPECT_EQ(Folder + "bumps", CurrentFolder());
    EXPECT_STREQ("brick.bmp", ActiveMaterial().TextureFile);  // restored
}

TEST_F(AuditionRandomizeWindowTest, TexturesComeFromTheTextureFolderAndTakeTheBumpAndTheGraniteAway)
{
    GiveImagesAndGranite();
    Open();
    ClickOn(Form()->TexBtn);
    Randomize();
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const TTfMaterialData& d = CellData[k];
        EXPECT_EQ("", d.Bump.FileName);
        EXPECT_TRUE(d.Texture.FileName == "brick.bmp" || d.Texture.FileName == "Sky.jpg") << d.Texture.FileName;
        EXPECT_EQ(0, d.ProcType);
        EXPECT_GE(d.Texture.URepeats, 0.0f);
        EXPECT_LT(d.Texture.URepeats, 4.0f);
    }
    EXPECT_EQ(Folder + "textures", CurrentFolder());
    Picture("audition_randomized_textures");
}

TEST_F(AuditionRandomizeWindowTest, GraniteOnAMaterialWithoutItKeepsFreshOpaqueColoursInEveryCell)
{
    Open();
    ClickOn(Form()->ShiBtn);
    ClickOn(Form()->GntBtn);
    Randomize();
    std::set<float> values;
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const TTfGraniteData& g = CellData[k].Proc.Granite;
        EXPECT_EQ(1, CellData[k].ProcType);
        EXPECT_EQ(0, std::memcmp(g.Color1, CellData[0].Proc.Granite.Color1, sizeof g.Color1));
        EXPECT_EQ(0, std::memcmp(g.Color4, CellData[0].Proc.Granite.Color4, sizeof g.Color4));
        EXPECT_EQ(1.0f, g.Color1[3]);
        values.insert(g.Value1);
    }
    EXPECT_EQ(9u, values.size());  // the other granite values vary
    Picture("audition_randomized_granite");
    EXPECT_EQ(0, ActiveMaterial().TextureType);
}

TEST_F(AuditionRandomizeWindowTest, ABumpFolderWithoutAMatchingFileLeavesTheImages)
{
    std::filesystem::remove(Folder + "bumps\\dents.tga");
    std::filesystem::remove(Folder + "bumps\\Waves.bmp");
    GiveImagesAndGranite();
    Open();
    ClickOn(Form()->BmpBtn);
    Randomize();
    EXPECT_TRUE(Messages.empty());
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ("brick.bmp", CellData[k].Texture.FileName) << k;
        EXPECT_EQ("dents.tga", CellData[k].Bump.FileName) << k;
    }
}

}  // namespace
