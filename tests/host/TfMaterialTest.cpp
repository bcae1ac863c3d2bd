// The material wrapper against the host stand-in: handles, groups, Activate.
#include "host/TfApi.h"
#include "host/TfMaterial.h"
#include "HostTestSupport.h"

#include <cstring>

namespace {

class TfMaterialTest : public THostTest {};

// A host record of the given procedural type whose data bytes count up from `first`.
tsxPROCTEXTURE ProcRecord(int16_t type, uint8_t first)
{
    tsxPROCTEXTURE p;
    std::memset(&p, 0, sizeof p);
    p.Type = type;
    for (int i = 0; i < tsxPROCTEXTURE_DATA_SIZE; ++i)
        p.Data[i] = uint8_t(first + i);
    return p;
}

TEST_F(TfMaterialTest, NewWrapperIsEmptyAndFreeingItKeepsTheHostMaterial)
{
    tsxMATERIAL handle;
    {
        TTfMaterial m;
        EXPECT_FALSE(m.IsValid());
        m.CreateNew();
        ASSERT_TRUE(m.IsValid());
        handle = m.FHandle;
    }
    EXPECT_EQ(hsim_LiveMaterials(), 1);
    HsimMaterial m = Read(handle);
    HsimMaterial fresh;
    hsim_DefaultMaterial(&fresh);
    EXPECT_EQ(m.ShadingType, fresh.ShadingType);
}

TEST_F(TfMaterialTest, CreateNewReadsTheGroupsAndDestroyHandleFreesTheMaterial)
{
    TTfMaterial m;
    m.CreateNew();
    HsimMaterial fresh;
    hsim_DefaultMaterial(&fresh);
    EXPECT_EQ(+m.FSurfaceProps.Shininess, fresh.Surface.Shininess);
    EXPECT_EQ(+m.FBumpProps.Amplitude, fresh.Bump.Amplitude);
    EXPECT_EQ(+m.FTextureProps.URepeats, fresh.Texture.URepeats);
    m.DestroyHandle();
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(hsim_LiveMaterials(), 0);
}

TEST_F(TfMaterialTest, CopyActiveTwiceCreatesOneHostMaterial)
{
    HsimMaterial active;
    hsim_DefaultMaterial(&active);
    active.ShadingType = tsxSHADE_METAL;
    hsim_MakeActive(&active);
    TTfMaterial m;
    m.CopyActive();
    ASSERT_TRUE(m.IsValid());
    tsxMATERIAL first = m.FHandle;
    EXPECT_NE(first, tsxMaterialGetActive());

    active.ShadingType = tsxSHADE_FLAT;
    active.Surface.Ambience = 0.75f;
    hsim_MakeActive(&active);
    m.CopyActive();
    EXPECT_EQ(m.FHandle, first);
    EXPECT_EQ(hsim_LiveMaterials(), 1);
    EXPECT_EQ(hsim_CallCount("tsxMaterialCreateCopyActive"), 1);
    EXPECT_EQ(Read(first).ShadingType, tsxSHADE_FLAT);
    EXPECT_EQ(+m.FSurfaceProps.Ambience, 0.75f);
}

TEST_F(TfMaterialTest, ActiveMaterialIsInvalidWithoutAnActiveHostMaterial)
{
    TTfApi api;
    hsim_ClearActive();
    EXPECT_FALSE(api.FScene.ActiveMaterial().IsValid());
    hsim_MakeActive(nullptr);
    EXPECT_TRUE(api.FScene.ActiveMaterial().IsValid());
    EXPECT_EQ(api.FScene.FMaterial.FHandle, tsxMaterialGetActive());
}

TEST_F(TfMaterialTest, SceneKeepsTheHostsScenePointer)
{
    int scene = 0;
    hsim_SetScene(&scene);
    TTfScene s;
    EXPECT_EQ(s.FHandle, &scene);
    hsim_SetScene(nullptr);
}

TEST_F(TfMaterialTest, GroupAssignmentsReachTheHostOnlyAtActivate)
{
    HsimMaterial active;
    hsim_DefaultMaterial(&active);
    active.Surface.Ambience = 0.1f;
    tsxMATERIAL handle = hsim_MakeActive(&active);
    TTfMaterial m;
    m.UseActive();
    ASSERT_EQ(m.FHandle, handle);
    m.FSurfaceProps.Ambience = 0.9f;
    m.FTextureProps.Flags = 3;
    m.FBumpProps.Amplitude = 4.0f;
    EXPECT_EQ(Read(handle).Surface.Ambience, 0.1f);
    EXPECT_EQ(Read(handle).Texture.Flags, 0);

    m.Activate();
    HsimMaterial after = Read(handle);
    EXPECT_EQ(+after.Surface.Ambience, 0.9f);
    EXPECT_EQ(+after.Texture.Flags, 3);
    EXPECT_EQ(+after.Bump.Amplitude, 4.0f);
}

TEST_F(TfMaterialTest, ActivateWithoutProceduralTextureWritesTypeZeroAndMakesTheMaterialActive)
{
    TTfMaterial m;
    m.CreateNew();
    HsimMaterial own = Read(m.FHandle);
    own.Proc = ProcRecord(2, 9);
    Write(m.FHandle, own);
    m.FSurfaceProps.Roughness = 0.625f;
    hsim_ClearLog();
    m.Activate();

    const char* expected[] = {"tsxMaterialSetSurfaceProps", "tsxMaterialSetTextureProps", "tsxMaterialSetBumpProps",
                              "tsxMaterialGetTextureType", "tsxMaterialSetProcTexture", "tsxMaterialSetActive"};
    ASSERT_EQ(hsim_LogSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(hsim_LogEntry(i), expected[i]);
    HsimMaterial after = Read(m.FHandle);
    EXPECT_EQ(after.Proc.Type, 0);
    for (uint8_t b : after.Proc.Data)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(Read(tsxMaterialGetActive()).Surface.Roughness, 0.625f);
}

TEST_F(TfMaterialTest, SetHandleCopiesTheProceduralDataOfTheHostsType)
{
    struct TCase {
        int16_t Type;
        size_t Size;
    };
    for (TCase c : {TCase{1, 50}, TCase{2, 34}, TCase{3, 54}}) {
        SCOPED_TRACE(c.Type);
        TTfMaterial m;
        m.CreateNew();
        HsimMaterial own = Read(m.FHandle);
        own.Proc = ProcRecord(c.Type, 0x40);
        Write(m.FHandle, own);
        const tsxPROCTEXTURE before = own.Proc;

        m.SetHandle(m.FHandle);
        const void* groups[] = {nullptr, &m.FGraniteProps, &m.FMarbleProps, &m.FWoodProps};
        EXPECT_EQ(std::memcmp(groups[c.Type], before.Data, c.Size), 0);
        EXPECT_EQ(m.ReadProcTexture(), c.Type);

        // Written back, the host gets the same bytes.
        own.Proc = ProcRecord(0, 0);
        own.TextureType = c.Type;
        Write(m.FHandle, own);
        m.WriteProcTexture(c.Type);
        HsimMaterial after = Read(m.FHandle);
        EXPECT_EQ(after.Proc.Type, c.Type);
        EXPECT_EQ(std::memcmp(after.Proc.Data, before.Data, c.Size), 0);
    }
}

TEST_F(TfMaterialTest, GroupFieldsMatchTheHostRecordsByName)
{
    TTfMaterial m;
    m.CreateNew();
    HsimMaterial own = Read(m.FHandle);
    own.Surface = {0.125f, 0.25f, 0.375f};
    own.Texture = {1, 2, 3, 4, 7, 0};
    own.Bump = {5, 6, 7, 8, 9, 6, 0};
    own.Proc = ProcRecord(2, 0);
    own.Proc.Data[8] = 0x34, own.Proc.Data[9] = 0x12;    // Word1
    own.Proc.Data[16] = 0x78, own.Proc.Data[17] = 0x56;  // Word2
    own.Proc.Data[32] = 0x02, own.Proc.Data[33] = 0x01;  // Seed
    Write(m.FHandle, own);
    m.SetHandle(m.FHandle);
    EXPECT_EQ(+m.FSurfaceProps.Roughness, 0.375f);
    EXPECT_EQ(+m.FTextureProps.URepeats, 3);
    EXPECT_EQ(+m.FTextureProps.Flags, 7);
    EXPECT_EQ(+m.FBumpProps.Amplitude, 9);
    EXPECT_EQ(+m.FBumpProps.Flags, 6);
    EXPECT_EQ(+m.FMarbleProps.Color1, 0x03020100u);
    EXPECT_EQ(+m.FMarbleProps.Word1, 0x1234);
    EXPECT_EQ(+m.FMarbleProps.Word2, 0x5678);
    EXPECT_EQ(+m.FMarbleProps.Seed, 0x0102);
}

TEST_F(TfMaterialTest, PassThroughPropertiesGoStraightToTheHost)
{
    TTfMaterial m;
    m.CreateNew();
    m.SetShadingType(tsxSHADE_METAL);
    m.SetFacetingType(tsxFACET_AUTO);
    m.SetAutofacetAngle(300);
    m.SetColor(PackRGBA(10, 20, 30, 40));
    m.SetIor(1.5f);
    m.SetTextureType(3);
    m.SetEnvrFlags(5);
    m.SetTextureFilename("t.bmp");
    m.SetEnvrFilename("e.bmp");
    HsimMaterial h = Read(m.FHandle);
    EXPECT_EQ(h.ShadingType, tsxSHADE_METAL);
    EXPECT_EQ(h.FacetingType, tsxFACET_AUTO);
    EXPECT_EQ(h.AutofacetAngle, 300);
    EXPECT_EQ(+h.Color[0], 10);
    EXPECT_EQ(+h.Color[3], 40);
    EXPECT_STREQ(h.TextureFile, "t.bmp");
    EXPECT_EQ(m.GetColor(), PackRGBA(10, 20, 30, 40));
    EXPECT_EQ(m.GetIor(), 1.5f);
    EXPECT_EQ(m.GetTextureType(), 3);
    EXPECT_EQ(m.GetEnvrFlags(), 5);
    EXPECT_EQ(m.GetAutofacetAngle(), 300);
    EXPECT_EQ(m.GetTextureFilename(), "t.bmp");
    EXPECT_EQ(m.GetEnvrFilename(), "e.bmp");
}

TEST_F(TfMaterialTest, EmptyFileNameRemovesTheImage)
{
    TTfMaterial m;
    m.CreateNew();
    m.SetBumpFilename("bump.bmp");
    EXPECT_EQ(m.GetBumpFilename(), "bump.bmp");
    EXPECT_EQ(hsim_LastNameArgument("tsxMaterialSetBumpFilename"), HSIM_NAME_TEXT);
    m.SetBumpFilename("");
    EXPECT_EQ(m.GetBumpFilename(), "");
    EXPECT_STREQ(Read(m.FHandle).BumpFile, "");
    EXPECT_EQ(hsim_LastNameArgument("tsxMaterialSetBumpFilename"), HSIM_NAME_NULL);  // null, not an empty text
}

TEST_F(TfMaterialTest, EveryImageNameSetterPassesNullToRemoveItsImage)
{
    TTfMaterial m;
    m.CreateNew();
    using TSetter = void (TTfMaterial::*)(const std::string&);
    const struct {
        TSetter Set;
        const char* Function;
    } setters[] = {{&TTfMaterial::SetTextureFilename, "tsxMaterialSetTextureFilename"},
                   {&TTfMaterial::SetBumpFilename, "tsxMaterialSetBumpFilename"},
                   {&TTfMaterial::SetEnvrFilename, "tsxMaterialSetEnvrFilename"}};
    for (const auto& s : setters) {
        EXPECT_EQ(hsim_LastNameArgument(s.Function), HSIM_NAME_NOT_CALLED) << s.Function;
        (m.*s.Set)("x.bmp");
        EXPECT_EQ(hsim_LastNameArgument(s.Function), HSIM_NAME_TEXT) << s.Function;
        (m.*s.Set)("");
        EXPECT_EQ(hsim_LastNameArgument(s.Function), HSIM_NAME_NULL) << s.Function;
    }
}

TEST_F(TfMaterialTest, LongestNameTheHostKeepsComesBackWhole)
{
    TTfMaterial m;
    m.CreateNew();
    const std::string name(255, 'n');
    m.SetTextureFilename(name);
    EXPECT_EQ(m.GetTextureFilename(), name);
}

}  // namespace
