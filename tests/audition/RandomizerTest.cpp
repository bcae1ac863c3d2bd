// Randomize runs against the host stand-in: the order of the draws, the fresh
// procedural colours, the images picked from a folder and the ranges of the
// random parameters.
#include "AuditionFixture.h"
#include "ui/toolkit/FileListing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

template <typename Group>
Group HostGroup(const HsimMaterial& m)
{
    Group g;
    std::memcpy(&g, m.Proc.Data, sizeof g);
    return g;
}

void SetName(char* field, const char* name)
{
    std::memset(field, 0, tsxFILENAME_BUFFER);
    std::strcpy(field, name);
}

class RandomizerTest : public TAuditionFixture {
protected:
    static TAuditionSettings With(TTexturingToggle toggle)
    {
        TAuditionSettings s = NoToggles();
        s.Texturing[toggle] = true;
        s.TexturePath = "C:\\maps\\textures";
        s.BumpPath = "C:\\maps\\bumps";
        return s;
    }

    // The host material starts with a texture and a bump image.
    void GiveImages()
    {
        SetName(Original.TextureFile, "wall.bmp");
        Original.Texture.Flags = 2;
        SetName(Original.BumpFile, "dents.tga");
        Original.Bump.Flags = 2;
        hsim_MakeActive(&Original);
    }

    void GiveGranite(uint32_t color1)
    {
        Original.TextureType = tsxTEXTURE_GRANITE;
        Original.Proc.Type = tsxTEXTURE_GRANITE;
        TTfGraniteProps g;
        g.Color1 = color1;
        g.Color2 = g.Color3 = g.Color4 = 0xFF102030;
        std::memcpy(Original.Proc.Data, &g, sizeof g);
        hsim_MakeActive(&Original);
    }

    // Skips `count` draws of a copy of the module's sequence.
    static void Skip(TRandomSource& r, int count)
    {
        for (int i = 0; i < count; ++i)
            r.Real();
    }

    // The four draws of a colour randomized with only red down, from 0 to
    // 255: the red byte the first gives (the other three change nothing).
    static long RandomRed(TRandomSource& r)
    {
        const long red = std::lrint(float(r.Real()) * 255.0L);
        Skip(r, 3);
        return red;
    }

    // A fresh opaque colour at the start of a run: three draws.
    static uint32_t FreshColour(TRandomSource& r)
    {
        const float red = float(r.Real()), green = float(r.Real()), blue = float(r.Real());
        return FloatsToColor(red, green, blue, 1.0f);
    }

    // A procedural colour of a step: red drawn afresh, the rest as the start made it.
    static void ExpectRandomRed(uint32_t colour, uint32_t fresh, TRandomSource& r)
    {
        EXPECT_EQ(colour & 0xFF, static_cast<uint32_t>(RandomRed(r)));
        EXPECT_EQ(colour >> 8, fresh >> 8);
    }

    // The end of every procedural step: the placement, then the seed.
    template <typename Group>
    static void ExpectPlacement(const Group& g, TRandomSource& r)
    {
        EXPECT_EQ(g.Vector.X, float(r.Real() * 10));
        EXPECT_EQ(g.Vector.Y, float(r.Real() * 10));
        EXPECT_EQ(g.Vector.Z, float(r.Real() * 10));
        EXPECT_EQ(g.Seed, int16_t(r.Below(32768)));
    }
};

TEST_F(RandomizerTest, SurfaceDrawsComeInOrderOnePerToggleThenFourForTheColour)
{
    TAuditionSettings s = NoToggles();
    for (TAuditionProperty p : {apAmbience, apShininess, apRoughness, apRefraction, apRed})
        s[p] = {true, 0, p == apRed ? 255.0f : 1.0f};
    TRandomSource predicted = RandomSource;
    ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
    for (int k = 0; k < AuditionStepCount; ++k) {
        SCOPED_TRACE(k);
        const HsimMaterial& m = Preview->CellMaterial[k];
        EXPECT_EQ(m.Surface.Ambience, float(predicted.Real()));
        EXPECT_EQ(m.Surface.Shininess, float(predicted.Real()));
        EXPECT_EQ(m.Surface.Roughness, float(predicted.Real()));
        EXPECT_EQ(m.Ior, float(predicted.Real() + 1));
        EXPECT_EQ(m.Color[0], std::lrint(float(predicted.Real()) * 255.0L));
        Skip(predicted, 3);
        EXPECT_EQ(m.Color[1], Original.Color[1]);
    }
}

TEST_F(RandomizerTest, WithNoToggleEachStepDrawsFourRealsAndChangesNothing)
{
    TRandomSource predicted = RandomSource;
    TTfMaterialData start;
    Work.CopyActive();
    Work.GetData(start);
    ASSERT_GT(RunToEnd(TRunKind::Randomize, NoToggles(), 300), 0);
    Skip(predicted, 9 * 4);
    TRandomSource next = RandomSource;
    EXPECT_EQ(next.Real(), predicted.Real());
    for (int k = 0; k < AuditionStepCount; ++k) {
        ExpectSameHostMaterial(Preview->CellMaterial[k], Original);
        EXPECT_EQ(0, std::memcmp(&CellData[k].MaterialBlock(), &start.MaterialBlock(), sizeof start.MaterialBlock()));
    }
}

TEST_F(RandomizerTest, GraniteOnAMaterialWithoutItStartsFromFreshOpaqueColours)
{
    TRandomSource predicted = RandomSource;
    uint32_t fresh[4];
    for (uint32_t& c : fresh) {
        const float r = float(predicted.Real()), g = float(predicted.Real()), b = float(predicted.Real());
        c = FloatsToColor(r, g, b, 1.0f);
    }
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttGranite), 300), 0);
    std::set<float> firstValues;
    for (int k = 0; k < AuditionStepCount; ++k) {
        SCOPED_TRACE(k);
        const HsimMaterial& m = Preview->CellMaterial[k];
        EXPECT_EQ(m.TextureType, tsxTEXTURE_GRANITE);
        TTfGraniteProps g = HostGroup<TTfGraniteProps>(m);
        // With the colour toggles up the colours stay as the start made them.
        EXPECT_EQ(g.Color1, fresh[0]);
        EXPECT_EQ(g.Color2, fresh[1]);
        EXPECT_EQ(g.Color3, fresh[2]);
        EXPECT_EQ(g.Color4, fresh[3]);
        EXPECT_EQ(g.Color1 >> 24, 0xFFu);
        Skip(predicted, 4 + 4 * 4);  // the material's colour, then the four granite colours
        for (float v : {g.Value1, g.Value2, g.Value3, g.Value4, g.Value5})
            EXPECT_EQ(v, float(predicted.Real()));
        EXPECT_EQ(g.Vector.X, float(predicted.Real() * 10));
        EXPECT_EQ(g.Vector.Y, float(predicted.Real() * 10));
        EXPECT_EQ(g.Vector.Z, float(predicted.Real() * 10));
        EXPECT_EQ(g.Seed, int16_t(predicted.Below(32768)));
        firstValues.insert(g.Value1);
    }
    EXPECT_EQ(firstValues.size(), 9u);
}

TEST_F(RandomizerTest, BumpsAndTexturesDrawTheirValuesInOrderStepByStep)
{
    GiveImages();
    Folders["C:\\maps\\bumps"] = {"bricks.tga", "cloth.bmp", "rock.jpg", "sand.tab"};
    Folders["C:\\maps\\textures"] = {"oak.txr", "slate.bmp", "tiles.tga"};
    for (TTexturingToggle toggle : {ttBumps, ttTextures}) {
        SCOPED_TRACE(toggle);
        TAuditionSettings s = With(toggle);
        s[apRed] = {true, 0, 255};
        const std::vector<std::string>& files = Folders[toggle == ttBumps ? s.BumpPath : s.TexturePath];
        TRandomSource predicted = RandomSource;
        ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
        for (int k = 0; k < AuditionStepCount; ++k) {
            SCOPED_TRACE(k);
            const HsimMaterial& m = Preview->CellMaterial[k];
            EXPECT_EQ(m.Color[0], RandomRed(predicted));
            const std::string& file = files[predicted.Below(static_cast<uint32_t>(files.size()))];
            if (toggle == ttBumps) {
                EXPECT_EQ(file, m.BumpFile);
                EXPECT_EQ(m.Bump.URepeats, float(predicted.Real() * 4));
                EXPECT_EQ(m.Bump.VRepeats, float(predicted.Real() * 4));
                EXPECT_EQ(m.Bump.Amplitude, float(predicted.Real() * 2));
            } else {
                EXPECT_EQ(file, m.TextureFile);
                EXPECT_EQ(m.Texture.URepeats, float(predicted.Real() * 4));
                EXPECT_EQ(m.Texture.VRepeats, float(predicted.Real() * 4));
            }
        }
        TRandomSource next = RandomSource;
        EXPECT_EQ(next.Real(), predicted.Real());  // no draw more than these
    }
}

TEST_F(RandomizerTest, MarbleAndWoodStartFromFreshColoursAndDrawTheirValuesInOrderStepByStep)
{
    for (TTexturingToggle toggle : {ttMarble, ttWood}) {
        SCOPED_TRACE(toggle);
        TAuditionSettings s = With(toggle);
        s[apRed] = {true, 0, 255};
        TRandomSource predicted = RandomSource;
        const uint32_t fresh1 = FreshColour(predicted);
        const uint32_t fresh2 = FreshColour(predicted);
        ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
        for (int k = 0; k < AuditionStepCount; ++k) {
            SCOPED_TRACE(k);
            const HsimMaterial& m = Preview->CellMaterial[k];
            EXPECT_EQ(m.Color[0], RandomRed(predicted));
            if (toggle == ttMarble) {
                EXPECT_EQ(m.TextureType, tsxTEXTURE_MARBLE);
                const TTfMarbleProps g = HostGroup<TTfMarbleProps>(m);
                ExpectRandomRed(g.Color1, fresh1, predicted);
                ExpectRandomRed(g.Color2, fresh2, predicted);
                EXPECT_EQ(g.Word1, int16_t(predicted.Below(10)));
                EXPECT_EQ(g.Value1, float(predicted.Real()));
                EXPECT_EQ(g.Word2, int16_t(predicted.Below(3)));
                ExpectPlacement(g, predicted);
            } else {
                EXPECT_EQ(m.TextureType, tsxTEXTURE_WOOD);
                const TTfWoodProps g = HostGroup<TTfWoodProps>(m);
                ExpectRandomRed(g.Color1, fresh1, predicted);
                ExpectRandomRed(g.Color2, fresh2, predicted);
                EXPECT_EQ(g.Value1, float(predicted.Real()));
                EXPECT_EQ(g.Value2, float(predicted.Real() * 10));
                EXPECT_EQ(g.Value3, float(predicted.Real()));
                EXPECT_EQ(g.Value4, float(predicted.Real()));
                EXPECT_EQ(g.Word1, int16_t(predicted.Below(3)));
                ExpectPlacement(g, predicted);
            }
        }
        EXPECT_EQ(fresh1 >> 24, 0xFFu);
        TRandomSource next = RandomSource;
        EXPECT_EQ(next.Real(), predicted.Real());
    }
}

TEST_F(RandomizerTest, GraniteOnAMaterialWithGraniteKeepsItsColours)
{
    GiveGranite(0x00ABCDEF);
    TRandomSource predicted = RandomSource;
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttGranite), 300), 0);
    TTfGraniteProps g = HostGroup<TTfGraniteProps>(Preview->CellMaterial[0]);
    EXPECT_EQ(g.Color1, 0x00ABCDEFu);
    EXPECT_EQ(g.Color4, 0xFF102030u);
    Skip(predicted, 4 + 4 * 4);  // no draws at the start
    EXPECT_EQ(g.Value1, float(predicted.Real()));
}

TEST_F(RandomizerTest, ColourKnobsBoundTheProceduralColours)
{
    GiveGranite(0x00ABCDEF);
    TAuditionSettings s = With(ttGranite);
    s[apRed] = {true, 100, 150};
    s[apTransparency] = {true, 0.5f, 0.5f};
    ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
    std::set<uint32_t> reds;
    for (int k = 0; k < AuditionStepCount; ++k) {
        TTfGraniteProps g = HostGroup<TTfGraniteProps>(Preview->CellMaterial[k]);
        for (uint32_t c : {g.Color1, g.Color2, g.Color3, g.Color4}) {
            EXPECT_GE(c & 0xFF, 100u);
            EXPECT_LE(c & 0xFF, 150u);
            EXPECT_EQ(c >> 24, 128u);
            reds.insert(c & 0xFF);
        }
        EXPECT_EQ((g.Color1 >> 8) & 0xFFFF, 0xABCDu);  // green and blue untouched
        EXPECT_GE(Preview->CellMaterial[k].Color[0], 100);
        EXPECT_LE(Preview->CellMaterial[k].Color[0], 150);
    }
    EXPECT_GT(reds.size(), 9u);
}

TEST_F(RandomizerTest, BumpsPickAFileAndRemoveTheTextureImage)
{
    GiveImages();
    Folders["C:\\maps\\bumps"] = {"bricks.tga", "cloth.bmp", "rock.jpg", "sand.tab"};
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttBumps), 300), 0);
    std::set<std::string> picked;
    std::set<float> repeats;
    for (int k = 0; k < AuditionStepCount; ++k) {
        SCOPED_TRACE(k);
        const HsimMaterial& m = Preview->CellMaterial[k];
        EXPECT_STREQ(m.TextureFile, "");
        EXPECT_TRUE(Folders["C:\\maps\\bumps"].end() !=
                    std::find(Folders["C:\\maps\\bumps"].begin(), Folders["C:\\maps\\bumps"].end(), m.BumpFile));
        EXPECT_EQ(m.Bump.Flags, 2);
        for (float v : {m.Bump.URepeats, m.Bump.VRepeats}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 4.0f);
            repeats.insert(v);
        }
        EXPECT_GE(m.Bump.Amplitude, 0.0f);
        EXPECT_LT(m.Bump.Amplitude, 2.0f);
        EXPECT_EQ(CellData[k].Bump.FileName, m.BumpFile);
        EXPECT_EQ(CellData[k].Texture.FileName, "");
        picked.insert(m.BumpFile);
    }
    EXPECT_GT(picked.size(), 1u);
    EXPECT_TRUE(std::any_of(repeats.begin(), repeats.end(), [](float v) { return v != std::floor(v); }));
    EXPECT_EQ(ListedMasks, std::vector<std::string>(9, BumpFileMask));
}

TEST_F(RandomizerTest, TexturesPickAFileAndRemoveTheBumpAndTheProceduralTexture)
{
    GiveImages();
    Original.TextureType = tsxTEXTURE_MARBLE;
    Original.Proc.Type = tsxTEXTURE_MARBLE;
    hsim_MakeActive(&Original);
    Folders["C:\\maps\\textures"] = {"oak.txr", "tiles.tga"};
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttTextures), 300), 0);
    for (int k = 0; k < AuditionStepCount; ++k) {
        SCOPED_TRACE(k);
        const HsimMaterial& m = Preview->CellMaterial[k];
        EXPECT_STREQ(m.BumpFile, "");
        EXPECT_EQ(m.TextureType, tsxTEXTURE_NONE);
        EXPECT_TRUE(std::string(m.TextureFile) == "oak.txr" || std::string(m.TextureFile) == "tiles.tga");
        EXPECT_EQ(m.Texture.Flags, 2);
        for (float v : {m.Texture.URepeats, m.Texture.VRepeats}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 4.0f);
        }
        EXPECT_EQ(CellData[k].ProcType, 0);
        EXPECT_EQ(CellData[k].Texture.FileName, m.TextureFile);
    }
    EXPECT_EQ(ListedMasks, std::vector<std::string>(9, TextureFileMask));
}

TEST_F(RandomizerTest, AFolderWithoutMatchingFilesLeavesTheImagesAsTheyAre)
{
    GiveImages();
    GiveGranite(0x00ABCDEF);
    for (TTexturingToggle toggle : {ttBumps, ttTextures}) {
        SCOPED_TRACE(toggle);
        TAuditionSettings s = With(toggle);
        s[apShininess] = {true, 0, 1};
        TRandomSource predicted = RandomSource;
        ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
        for (int k = 0; k < AuditionStepCount; ++k) {
            HsimMaterial m = Preview->CellMaterial[k];
            EXPECT_EQ(m.Surface.Shininess, float(predicted.Real()));  // the step itself is made
            Skip(predicted, 4 + 1);                                  // colour, and the file's draw
            EXPECT_STREQ(m.TextureFile, "wall.bmp");
            EXPECT_STREQ(m.BumpFile, "dents.tga");
            EXPECT_EQ(m.TextureType, tsxTEXTURE_GRANITE);
            m.Surface.Shininess = Original.Surface.Shininess;
            ExpectSameHostMaterial(m, Original);
        }
    }
}

TEST_F(RandomizerTest, BumpFolderIsListedWithItsMask)
{
    TTempFolder folder;
    folder.Write("rock.TGA");
    folder.Write("sand.tab");
    folder.Write("readme.txt");
    std::filesystem::create_directories(folder.NativeName("more.bmp"));
    ListImages = ListMatchingFiles;
    TAuditionSettings s = With(ttBumps);
    s.BumpPath = folder.NativeName();
    ASSERT_GT(RunToEnd(TRunKind::Randomize, s, 300), 0);
    for (const HsimMaterial& m : Preview->CellMaterial)
        EXPECT_TRUE(std::string(m.BumpFile) == "rock.TGA" || std::string(m.BumpFile) == "sand.tab") << m.BumpFile;
}

TEST_F(RandomizerTest, MarbleAndWoodDrawTheirParametersInRange)
{
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttMarble), 300), 0);
    for (const HsimMaterial& m : Preview->CellMaterial) {
        EXPECT_EQ(m.TextureType, tsxTEXTURE_MARBLE);
        TTfMarbleProps g = HostGroup<TTfMarbleProps>(m);
        EXPECT_GE(g.Word1, 0);
        EXPECT_LT(g.Word1, 10);
        EXPECT_GE(g.Word2, 0);
        EXPECT_LT(g.Word2, 3);
        EXPECT_GE(g.Seed, 0);
        EXPECT_LT(g.Value1, 1.0f);
        for (float v : {g.Vector.X, g.Vector.Y, g.Vector.Z})
            EXPECT_TRUE(v >= 0 && v <= 10) << v;
    }

    TTfWoodProps kept;
    kept.Value5 = 0x11111111;
    kept.Value6 = 0x22222222;
    kept.Value7 = 0x33333333;
    Original.TextureType = tsxTEXTURE_WOOD;
    Original.Proc.Type = tsxTEXTURE_WOOD;
    std::memcpy(Original.Proc.Data, &kept, sizeof kept);
    hsim_MakeActive(&Original);
    ASSERT_GT(RunToEnd(TRunKind::Randomize, With(ttWood), 300), 0);
    for (const HsimMaterial& m : Preview->CellMaterial) {
        EXPECT_EQ(m.TextureType, tsxTEXTURE_WOOD);
        TTfWoodProps w = HostGroup<TTfWoodProps>(m);
        EXPECT_TRUE(w.Value2 >= 0 && w.Value2 <= 10) << w.Value2;
        EXPECT_GE(w.Word1, 0);
        EXPECT_LT(w.Word1, 3);
        EXPECT_EQ(w.Value5, 0x11111111u);
        EXPECT_EQ(w.Value6, 0x22222222u);
        EXPECT_EQ(w.Value7, 0x33333333u);
    }
}

}  // namespace
