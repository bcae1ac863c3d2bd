// The stand-in's material model as the module sees it through the host functions.
#include "hostsim/HostControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

class HostModelTest : public testing::Test {
protected:
    void SetUp() override { hsim_Reset(); }
};

TEST_F(HostModelTest, HandlesAreNeverReusedAndZeroMeansNone)
{
    tsxMATERIAL a = 0, b = 0;
    tsxMaterialCreate(&a);
    tsxMaterialDestroy(a);
    tsxMaterialCreate(&b);
    EXPECT_NE(0u, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(1, hsim_LiveMaterials());
    EXPECT_EQ(0u, tsxMaterialGetActive());
    EXPECT_EQ(0, tsxMaterialGetShadingType(a));  // destroyed: getters give 0
}

TEST_F(HostModelTest, SetActiveCopiesEveryPropertyIntoTheHostsOwnMaterial)
{
    tsxMATERIAL m = 0;
    tsxMaterialCreate(&m);
    const uint8_t color[4] = {10, 20, 30, 40};
    tsxMaterialSetColor(m, color);
    tsxMaterialSetShadingType(m, tsxSHADE_METAL);
    tsxSURFACEPROPS surface{0.1f, 0.2f, 0.3f};
    tsxMaterialSetSurfaceProps(m, &surface);
    tsxPROCTEXTURE proc = {};
    proc.Type = tsxTEXTURE_MARBLE;
    proc.Data[55] = 0x5A;
    tsxMaterialSetProcTexture(m, &proc);
    tsxMaterialSetTextureFilename(m, "wood.bmp");

    tsxMaterialSetActive(m);
    tsxMATERIAL active = tsxMaterialGetActive();
    ASSERT_NE(0u, active);
    EXPECT_NE(m, active);
    HsimMaterial a;
    ASSERT_EQ(1, hsim_ReadMaterial(active, &a));
    EXPECT_EQ(0, std::memcmp(color, a.Color, 4));
    EXPECT_EQ(tsxSHADE_METAL, a.ShadingType);
    EXPECT_FLOAT_EQ(0.2f, a.Surface.Shininess);
    EXPECT_EQ(0x5A, a.Proc.Data[55]);
    EXPECT_STREQ("wood.bmp", a.TextureFile);

    // A later change of the private material leaves the active one alone.
    tsxMaterialSetShadingType(m, tsxSHADE_FLAT);
    EXPECT_EQ(tsxSHADE_METAL, tsxMaterialGetShadingType(active));
    EXPECT_EQ(1, hsim_LiveMaterials());
}

TEST_F(HostModelTest, CopyActiveAndCreateCopyActive)
{
    HsimMaterial source;
    hsim_DefaultMaterial(&source);
    source.AutofacetAngle = 77;
    hsim_MakeActive(&source);
    tsxMATERIAL copy = 0, target = 0;
    tsxMaterialCreateCopyActive(&copy);
    EXPECT_EQ(77, tsxMaterialGetAutofacetAngle(copy));
    tsxMaterialCreate(&target);
    EXPECT_NE(77, tsxMaterialGetAutofacetAngle(target));
    tsxMaterialCopyActive(target);
    EXPECT_EQ(77, tsxMaterialGetAutofacetAngle(target));
}

TEST_F(HostModelTest, ClearedActiveMaterialGivesZero)
{
    hsim_MakeActive(nullptr);
    EXPECT_NE(0u, tsxMaterialGetActive());
    hsim_ClearActive();
    EXPECT_EQ(0u, tsxMaterialGetActive());
}

TEST_F(HostModelTest, NamesAreCutTo255AndNullRemovesThem)
{
    tsxMATERIAL m = 0;
    tsxMaterialCreate(&m);
    std::string longName(300, 'x');
    tsxMaterialSetBumpFilename(m, longName.c_str());
    char buffer[tsxFILENAME_BUFFER];
    tsxMaterialGetBumpFilename(m, buffer, sizeof buffer);
    EXPECT_EQ(std::string(255, 'x'), buffer);
    tsxMaterialSetBumpFilename(m, nullptr);
    tsxMaterialGetBumpFilename(m, buffer, sizeof buffer);
    EXPECT_STREQ("", buffer);
}

TEST_F(HostModelTest, CallsAreLoggedAndInjectedFaultsRaise)
{
    tsxMaterialGetActive();
    tsxMaterialGetActive();
    EXPECT_EQ(2, hsim_CallCount("tsxMaterialGetActive"));
    EXPECT_STREQ("tsxMaterialGetActive", hsim_LogEntry(0));
    hsim_FailCalls("tsxMaterialGetIor", 1);
    EXPECT_THROW(tsxMaterialGetIor(1), std::runtime_error);
    EXPECT_NO_THROW(tsxMaterialGetIor(1));
    hsim_FailCalls("*", 2);
    EXPECT_THROW(tsxGetScene(), std::runtime_error);
    EXPECT_THROW(tsxMaterialGetActive(), std::runtime_error);
    EXPECT_NO_THROW(tsxMaterialGetActive());
}

TEST_F(HostModelTest, ChangesOfTheActiveMaterialReachTheListener)
{
    int changes = 0;
    hsim_SetChangeListener([](void* c) { ++*static_cast<int*>(c); }, &changes);
    tsxMATERIAL active = hsim_MakeActive(nullptr);
    tsxMaterialSetIor(active, 1.5f);
    tsxMATERIAL other = 0;
    tsxMaterialCreate(&other);
    tsxMaterialSetIor(other, 2.0f);
    hsim_SetChangeListener(nullptr, nullptr);
    EXPECT_EQ(2, changes);
}

}  // namespace
