#include <gtest/gtest.h>

#include "host/TfMaterial.h"
#include "hostsim/HostControl.h"
#include "matlib/LibMaterial.h"

namespace {
TEST(LibMaterial, ReadFromMaterialTakesOnlyTheRecord)
{
    hsim_Reset();
    HsimMaterial host;
    hsim_DefaultMaterial(&host);
    host.ShadingType = 4;
    host.FacetingType = 2;
    host.Ior = 1.25f;
    hsim_MakeActive(&host);
    TTfMaterial active;
    active.UseActive();

    TTfLibMaterial m;
    m.FName = "Named";
    m.FImage[10] = 0xABCD;
    m.FData.Reserved = 7;
    m.ReadFromMaterial(active);
    EXPECT_EQ(m.FData.Shading, 'm');
    EXPECT_EQ(m.FData.Faceting, 'a');
    float ior = m.FData.Ior;  // a packed field: copied before gtest takes a reference
    EXPECT_EQ(ior, 1.25f);
    EXPECT_EQ(+m.FData.Reserved, 7);
    EXPECT_EQ(m.FName, "Named");
    EXPECT_EQ(m.FImage[10], 0xABCD);
}
}  // namespace
