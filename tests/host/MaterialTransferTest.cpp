// GetData and SetData between the flat record and a host material, and the
// image assignments, against the host stand-in and a host folder on disk.
#include "host/TfMaterial.h"
#include "HostTestSupport.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class MaterialTransferTest : public THostTest {
protected:
    void SetUp() override
    {
        THostTest::SetUp();
        TextureFile = HostFolder.Write("textures/wood.bmp");
        BumpFile = HostFolder.Write("bumps/ridges.bmp");
        EnvironFile = HostFolder.Write("envirmnt/sky.bmp");
        Material.CreateNew();
    }

    // A colour whose floats are exact byte fractions, so it survives the host's bytes.
    static void Color(void* packedColor, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        ColorToFloats(PackRGBA(r, g, b, a), static_cast<float*>(packedColor));
    }

    TTfMaterialData Record(uint8_t procType)
    {
        TTfMaterialData d;
        d.Shading = 'm';
        d.Faceting = 'a';
        d.AutofacetAngle = 201;
        Color(&d.Color, 10, 20, 30, 40);
        d.Ambience = 0.125f, d.Shininess = 0.5f, d.Roughness = 0.875f, d.Ior = 1.25f;
        d.Environ = {1, EnvironFile};
        d.Texture = {3, TextureFile, 0.5f, 0.25f, 2, 3};
        d.Bump = {6, BumpFile, 0.1f, 0.2f, 4, 5, 0.75f};
        d.ProcType = procType;
        if (procType == 1) {
            TTfGraniteData& g = d.Proc.Granite;
            Color(&g.Color1, 1, 2, 3, 4), Color(&g.Color2, 5, 6, 7, 8);
            Color(&g.Color3, 9, 10, 11, 12), Color(&g.Color4, 13, 14, 15, 255);
            g.Value1 = 1.5f, g.Value2 = 2.5f, g.Value3 = 3.5f, g.Value4 = 4.5f, g.Value5 = 5.5f;
            g.Vector = MakeVector(0.1f, 0.2f, 0.3f);
            g.Seed = 31000;
        } else if (procType == 2) {
            TTfMarbleData& m = d.Proc.Marble;
            Color(&m.Color1, 100, 110, 120, 0), Color(&m.Color2, 200, 210, 220, 230);
            m.Value1 = 0.7f;
            m.Vector = MakeVector(-1, 2, -3);
            m.Word1 = 11, m.Word2 = -12, m.Seed = 13;
        } else if (procType == 3) {
            TTfWoodData& w = d.Proc.Wood;
            Color(&w.Color1, 60, 40, 20, 0), Color(&w.Color2, 90, 70, 50, 10);
            w.Value1 = 1, w.Value2 = 2, w.Value3 = 3, w.Value4 = 4;
            w.Value5 = 0x3F800000, w.Value6 = 0xFFFFFFFF, w.Value7 = 7;
            w.Vector = MakeVector(4, 5, 6);
            w.Word1 = 21, w.Seed = 22;
        }
        return d;
    }

    std::string TextureFile, BumpFile, EnvironFile;
    TTfMaterial Material;
};

void ExpectSameRecord(const TTfMaterialData& a, const TTfMaterialData& b)
{
    EXPECT_EQ(std::memcmp(&a.MaterialBlock(), &b.MaterialBlock(), sizeof(TTfMaterialBlock)), 0);
    EXPECT_EQ(std::memcmp(&a.ProcBlock(), &b.ProcBlock(), sizeof(TTfProcBlock)), 0);
    EXPECT_EQ(+a.Environ.Flags, b.Environ.Flags);
    EXPECT_EQ(a.Environ.FileName, b.Environ.FileName);
    EXPECT_EQ(+a.Texture.Flags, b.Texture.Flags);
    EXPECT_EQ(a.Texture.FileName, b.Texture.FileName);
    EXPECT_EQ(std::memcmp(&a.Texture.Value1, &b.Texture.Value1, 4 * sizeof(float)), 0);
    EXPECT_EQ(+a.Bump.Flags, b.Bump.Flags);
    EXPECT_EQ(a.Bump.FileName, b.Bump.FileName);
    EXPECT_EQ(std::memcmp(&a.Bump.Value1, &b.Bump.Value1, 5 * sizeof(float)), 0);
}

TEST_F(MaterialTransferTest, RecordSurvivesTheHostForEveryProceduralType)
{
    for (uint8_t type : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(type));
        const TTfMaterialData original = Record(type);
        Material.SetData(original);
        Material.Activate();

        TTfMaterial reader;
        reader.SetHandle(Material.FHandle);
        TTfMaterialData copy;
        reader.GetData(copy);
        ExpectSameRecord(copy, original);
        EXPECT_EQ(reader.GetTextureType(), type);
    }
}

TEST_F(MaterialTransferTest, ProceduralDataReachesTheHostGroupsFieldByField)
{
    Material.SetData(Record(2));
    Material.Activate();
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(host.TextureType, 2);
    TTfMarbleProps marble;
    ASSERT_EQ(host.Proc.Type, 2);
    std::memcpy(static_cast<void*>(&marble), host.Proc.Data, sizeof marble);
    EXPECT_EQ(+marble.Color1, PackRGBA(100, 110, 120, 0));
    EXPECT_EQ(+marble.Color2, PackRGBA(200, 210, 220, 230));
    EXPECT_EQ(+marble.Word1, 11);
    EXPECT_EQ(+marble.Value1, 0.7f);
    EXPECT_EQ(+marble.Word2, -12);
    EXPECT_EQ(+marble.Vector.Z, -3);
    EXPECT_EQ(+marble.Seed, 13);
}

TEST_F(MaterialTransferTest, SimplePropertiesReachTheHostWithoutActivate)
{
    Material.SetData(Record(0));
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(host.ShadingType, tsxSHADE_METAL);
    EXPECT_EQ(host.FacetingType, tsxFACET_AUTO);
    EXPECT_EQ(host.AutofacetAngle, 201);
    EXPECT_EQ(+host.Color[0], 10);
    EXPECT_EQ(+host.Color[3], 40);
    EXPECT_EQ(+host.Ior, 1.25f);
    EXPECT_EQ(OnDisk(host.TextureFile), TextureFile);
    EXPECT_EQ(host.EnvrFlags, 1);
    HsimMaterial fresh;
    hsim_DefaultMaterial(&fresh);
    EXPECT_EQ(+host.Surface.Ambience, fresh.Surface.Ambience);
    EXPECT_EQ(+Material.FSurfaceProps.Ambience, 0.125f);
}

TEST_F(MaterialTransferTest, ShadingAndFacetingCharacters)
{
    struct TCase {
        char Shading, Faceting;
        int ShadingType, FacetingType;
    };
    const TCase cases[] = {{'f', 'f', tsxSHADE_FLAT, tsxFACET_FACETED},
                           {'p', 'a', tsxSHADE_PHONG, tsxFACET_AUTO},
                           {'m', 's', tsxSHADE_METAL, tsxFACET_SMOOTH}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shading);
        TTfMaterialData d = Record(0);
        d.Shading = c.Shading, d.Faceting = c.Faceting;
        Material.SetData(d);
        EXPECT_EQ(Read(Material.FHandle).ShadingType, c.ShadingType);
        EXPECT_EQ(Read(Material.FHandle).FacetingType, c.FacetingType);
        TTfMaterialData back;
        Material.GetData(back);
        EXPECT_EQ(back.Shading, c.Shading);
        EXPECT_EQ(back.Faceting, c.Faceting);
    }
}

TEST_F(MaterialTransferTest, UnknownShadingMakesNoCallAndUnknownHostTypesKeepTheCharacters)
{
    TTfMaterialData d = Record(0);
    d.Shading = 'x', d.Faceting = 0;
    hsim_ClearLog();
    Material.SetData(d);
    EXPECT_EQ(hsim_CallCount("tsxMaterialSetShadingType"), 0);
    EXPECT_EQ(hsim_CallCount("tsxMaterialSetFacetingType"), 0);

    HsimMaterial host = Read(Material.FHandle);
    host.ShadingType = 3, host.FacetingType = 8;
    Write(Material.FHandle, host);
    TTfMaterialData back;
    back.Shading = 'q', back.Faceting = 'z';
    Material.GetData(back);
    EXPECT_EQ(back.Shading, 'q');
    EXPECT_EQ(back.Faceting, 'z');
}

TEST_F(MaterialTransferTest, ProceduralTypeWinsOverTheTextureImage)
{
    Material.SetData(Record(2));
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(host.TextureType, 2);
    EXPECT_EQ(OnDisk(host.TextureFile), TextureFile);
}

TEST_F(MaterialTransferTest, GetDataWithoutProceduralTextureKeepsTheProceduralBytes)
{
    TTfMaterialData d;
    for (size_t i = 0; i < sizeof d.Proc.Bytes; ++i)
        d.Proc.Bytes[i] = uint8_t(i + 1);
    d.ProcType = 3;
    d.Reserved = 0x5AA5;
    Material.GetData(d);
    EXPECT_EQ(d.ProcType, 0);
    for (size_t i = 0; i < sizeof d.Proc.Bytes; ++i)
        EXPECT_EQ(d.Proc.Bytes[i], uint8_t(i + 1)) << "record byte " << 89 + i;
    EXPECT_EQ(+d.Reserved, 0x5AA5);
}

TEST_F(MaterialTransferTest, GetDataReadsFileNamesOnlyForImagesInUse)
{
    HsimMaterial host = Read(Material.FHandle);
    std::strcpy(host.TextureFile, "t.bmp");
    std::strcpy(host.BumpFile, "b.bmp");
    std::strcpy(host.EnvrFile, "e.bmp");
    host.Texture.Flags = 1;  // overlay without an image in use
    host.Bump.Flags = 0;
    host.EnvrFlags = 0x100;  // nothing in the low byte
    Write(Material.FHandle, host);
    Material.SetHandle(Material.FHandle);
    TTfMaterialData d = Record(0);
    Material.GetData(d);
    EXPECT_EQ(+d.Texture.Flags, 1);
    EXPECT_EQ(d.Texture.FileName, "");
    EXPECT_EQ(d.Bump.FileName, "");
    EXPECT_EQ(+d.Environ.Flags, 0);
    EXPECT_EQ(d.Environ.FileName, "");
}

TEST_F(MaterialTransferTest, UnresolvedNamesRemoveTheImagesAndKeepTheGroups)
{
    Material.SetData(Record(0));
    Material.Activate();
    std::vector<std::string> asked;
    MissingImageHandler = [&](std::string& name) {
        asked.push_back(name);
        return false;
    };
    TTfMaterialData d = Record(0);
    d.Texture = {2, "Q:\\gone\\missing.bmp", 9, 9, 9, 9};
    d.Bump.FileName = "";
    d.Environ.FileName = "nowhere.bmp";
    const TTfTextureProps textureBefore = Material.FTextureProps;
    Material.SetData(d);

    HsimMaterial host = Read(Material.FHandle);
    EXPECT_STREQ(host.TextureFile, "");
    EXPECT_STREQ(host.BumpFile, "");
    EXPECT_STREQ(host.EnvrFile, "");
    EXPECT_EQ(host.EnvrFlags, 0);
    EXPECT_EQ(std::memcmp(&Material.FTextureProps, &textureBefore, sizeof textureBefore), 0);
    EXPECT_EQ(asked, (std::vector<std::string>{"missing.bmp", "nowhere.bmp"}));
    // Each image is removed with a null name, not with an empty text.
    for (const char* setter : {"tsxMaterialSetTextureFilename", "tsxMaterialSetBumpFilename",
                               "tsxMaterialSetEnvrFilename"})
        EXPECT_EQ(hsim_LastNameArgument(setter), HSIM_NAME_NULL) << setter;
}

TEST_F(MaterialTransferTest, SetDataLeavesTheCallersRecordAlone)
{
    TTfMaterialData d = Record(1);
    d.Texture.FileName = "C:\\Old Library\\wood.bmp";
    Material.SetData(d);
    EXPECT_EQ(d.Texture.FileName, "C:\\Old Library\\wood.bmp");
    EXPECT_EQ(OnDisk(Read(Material.FHandle).TextureFile), TextureFile);
}

TEST_F(MaterialTransferTest, TheRecordAsItWasWhenCalledIsAppliedWhateverTheImageSearchDoes)
{
    // The search's dialogs let the user change the library meanwhile: the
    // caller's record can be freed or hold another material when it returns.
    auto record = std::make_unique<TTfMaterialData>(Record(1));
    record->Bump.FileName = "lost.bmp";
    MissingImageHandler = [&](std::string&) {
        TTfMaterialData other = Record(3);
        other.Shading = 'f';
        other.Ior = 2.5f;
        Color(&other.Color, 200, 100, 50, 0);
        other.Texture = {2, EnvironFile, 7, 7, 7, 7};
        *record = other;
        return false;
    };
    Material.SetData(*record);
    Material.Activate();
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(host.ShadingType, tsxSHADE_METAL);
    EXPECT_FLOAT_EQ(host.Ior, 1.25f);
    EXPECT_EQ(host.Color[0], 10);
    EXPECT_EQ(host.TextureType, tsxTEXTURE_GRANITE);
    EXPECT_EQ(OnDisk(host.TextureFile), TextureFile);
    EXPECT_FLOAT_EQ(host.Texture.URepeats, 2);
    EXPECT_STREQ(host.BumpFile, "");
    EXPECT_EQ(host.Proc.Type, tsxTEXTURE_GRANITE);
}

TEST_F(MaterialTransferTest, FailingImageSearchLeavesTheMaterialUntouched)
{
    MissingImageHandler = [](std::string&) -> bool { throw std::runtime_error("search cancelled"); };
    const HsimMaterial before = Read(Material.FHandle);
    TTfMaterialData d = Record(3);
    d.Bump.FileName = "lost.bmp";
    EXPECT_THROW(Material.SetData(d), std::runtime_error);
    const HsimMaterial after = Read(Material.FHandle);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_NE(+Material.FSurfaceProps.Ambience, 0.125f);
}

TEST_F(MaterialTransferTest, WithoutConfigurationFileTheWholeRecordIsApplied)
{
    ASSERT_FALSE(std::filesystem::exists(HostFolder.NativeName("Truespac.cfg")));
    TTfMaterialData d = Record(3);
    d.Texture.FileName = "wood.bmp";
    Material.SetData(d);
    Material.Activate();
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(OnDisk(host.TextureFile), TextureFile);
    EXPECT_EQ(OnDisk(host.EnvrFile), EnvironFile);
    EXPECT_EQ(host.TextureType, 3);
    EXPECT_EQ(host.Proc.Type, 3);
}

TEST_F(MaterialTransferTest, AssignedImagesAreResolvedAndSwitchedOn)
{
    Material.FTextureProps.Flags = 5;
    Material.FBumpProps.Flags = 0;
    Material.SetEnvrFlags(0);
    Material.AssignTextureFile("D:\\elsewhere\\wood.bmp");
    Material.AssignBumpFile("ridges.bmp");
    Material.AssignEnvrFile(EnvironFile);
    EXPECT_EQ(+Material.FTextureProps.Flags, 2);
    EXPECT_EQ(+Material.FBumpProps.Flags, 2);
    HsimMaterial host = Read(Material.FHandle);
    EXPECT_EQ(OnDisk(host.TextureFile), TextureFile);
    EXPECT_EQ(OnDisk(host.BumpFile), BumpFile);
    EXPECT_EQ(OnDisk(host.EnvrFile), EnvironFile);
    EXPECT_EQ(host.EnvrFlags, 0);
    EXPECT_EQ(+host.Texture.Flags, 0);  // the groups wait for Activate
    Material.Activate();
    EXPECT_EQ(Read(Material.FHandle).Texture.Flags, 2);
}

TEST_F(MaterialTransferTest, AssigningAnImageThatIsNowhereChangesNothing)
{
    Material.AssignTextureFile(TextureFile);
    Material.AssignBumpFile(BumpFile);
    Material.AssignEnvrFile(EnvironFile);
    Material.FTextureProps.Flags = 7;
    Material.FBumpProps.Flags = 6;
    const HsimMaterial before = Read(Material.FHandle);
    hsim_ClearLog();
    Material.AssignTextureFile("missing.bmp");
    Material.AssignBumpFile("missing.bmp");
    Material.AssignEnvrFile("");
    EXPECT_EQ(hsim_LogSize(), 0);
    EXPECT_EQ(+Material.FTextureProps.Flags, 7);
    EXPECT_EQ(+Material.FBumpProps.Flags, 6);
    const HsimMaterial after = Read(Material.FHandle);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
