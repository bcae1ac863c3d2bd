#include "tests/audition/HostMaterialCheck.h"

#include <gtest/gtest.h>

#include <cstring>

HsimMaterial ActiveHostMaterial()
{
    HsimMaterial m;
    std::memset(&m, 0, sizeof m);
    hsim_ReadMaterial(hsim_GetActive(), &m);
    return m;
}

void ExpectSameHostMaterial(const HsimMaterial& actual, const HsimMaterial& expected)
{
    EXPECT_EQ(actual.ShadingType, expected.ShadingType);
    EXPECT_EQ(actual.FacetingType, expected.FacetingType);
    EXPECT_EQ(actual.AutofacetAngle, expected.AutofacetAngle);
    EXPECT_EQ(0, std::memcmp(actual.Color, expected.Color, sizeof actual.Color));
    EXPECT_EQ(actual.Ior, expected.Ior);
    EXPECT_EQ(0, std::memcmp(&actual.Surface, &expected.Surface, sizeof actual.Surface));
    EXPECT_EQ(0, std::memcmp(&actual.Texture, &expected.Texture, sizeof actual.Texture));
    EXPECT_EQ(0, std::memcmp(&actual.Bump, &expected.Bump, sizeof actual.Bump));
    EXPECT_EQ(actual.TextureType, expected.TextureType);
    EXPECT_EQ(0, std::memcmp(&actual.Proc, &expected.Proc, sizeof actual.Proc));
    EXPECT_STREQ(actual.TextureFile, expected.TextureFile);
    EXPECT_STREQ(actual.BumpFile, expected.BumpFile);
    EXPECT_STREQ(actual.EnvrFile, expected.EnvrFile);
    EXPECT_EQ(actual.EnvrFlags, expected.EnvrFlags);
}
