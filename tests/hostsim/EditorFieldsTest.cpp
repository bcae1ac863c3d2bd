// The host editor's fields: what they show of a material and what typed or
// chosen values do to it.
#include "hostsim/EditorFields.h"
#include "hostsim/MaterialPresets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

const TEditorField& Field(const std::string& label)
{
    for (const TEditorField& f : EditorFields())
        if (f.Label == label)
            return f;
    throw std::runtime_error("no field " + label);
}

HsimMaterial Plain()
{
    return SurfaceMaterial(0x204080, tsxSHADE_PHONG, 0.25f, 0.5f, 0.75f);
}

bool IsPlain(const HsimMaterial& m)
{
    const HsimMaterial plain = Plain();
    return std::memcmp(&m, &plain, sizeof m) == 0;
}

struct TAccepted {
    const char* Label;
    const char* Text;
    const char* Shown;  // what the field shows afterwards
};

TEST(EditorFields, AcceptedValuesChangeTheMaterialAndShowAgain)
{
    const TAccepted cases[] = {
        {"Shading", "2", "2"},         {"Faceting", "0", "0"},       {"Autofacet angle", "45", "45"},
        {"Red", "255", "255"},         {"Transparency", "7", "7"},   {"Ambience", "40", "40"},
        {"Refraction", "1.5", "1.5"},  {"Texture", "C:\\a b\\t.bmp", "C:\\a b\\t.bmp"},
        {"Overlay", "1", "1"},         {"Bump amplitude", "-2.5", "-2.5"},
        {"Environment in use", "1", "1"}, {"Procedural", "3", "3"},
    };
    for (const TAccepted& c : cases) {
        HsimMaterial m = Plain();
        const TEditorField& f = Field(c.Label);
        EXPECT_TRUE(f.Set(m, c.Text)) << c.Label;
        EXPECT_EQ(c.Shown, f.Get(m)) << c.Label;
        EXPECT_FALSE(IsPlain(m)) << c.Label;
    }
}

TEST(EditorFields, ChoicesMapToTheHostsTypes)
{
    HsimMaterial m = Plain();
    Field("Shading").Set(m, "2");
    Field("Faceting").Set(m, "1");
    EXPECT_EQ(tsxSHADE_METAL, m.ShadingType);
    EXPECT_EQ(tsxFACET_AUTO, m.FacetingType);
    m.ShadingType = 99;
    EXPECT_EQ("-1", Field("Shading").Get(m));  // no choice shown for a type the host does not know
}

TEST(EditorFields, UnusableValuesLeaveTheMaterialAlone)
{
    const std::string tooLong(tsxFILENAME_BUFFER, 'a');
    const std::pair<const char*, const char*> cases[] = {
        {"Red", "256"},        {"Red", "-1"},     {"Red", "12x"},      {"Red", ""},
        {"Refraction", "nan"}, {"Shading", "3"},  {"Shading", "1.5"},  {"Ambience", "101"},
        {"Overlay", "yes"},    {"Texture", tooLong.c_str()},
    };
    for (const auto& [label, text] : cases) {
        HsimMaterial m = Plain();
        EXPECT_FALSE(Field(label).Set(m, text)) << label << " " << text;
        EXPECT_TRUE(IsPlain(m)) << label;
    }
}

TEST(EditorFields, FlagsChangeOnlyTheirOwnBit)
{
    HsimMaterial m = Plain();
    Field("Texture in use").Set(m, "1");
    Field("Overlay").Set(m, "1");
    Field("Texture animate").Set(m, "1");
    EXPECT_EQ(7, m.Texture.Flags);
    Field("Texture in use").Set(m, "0");
    EXPECT_EQ(5, m.Texture.Flags);
}

TEST(EditorFields, ChoosingAProceduralTextureGivesItVisibleColours)
{
    HsimMaterial m = Plain();
    Field("Procedural").Set(m, "2");
    EXPECT_EQ(tsxTEXTURE_MARBLE, m.TextureType);
    EXPECT_EQ(tsxTEXTURE_MARBLE, m.Proc.Type);
    uint32_t color1;
    std::memcpy(&color1, m.Proc.Data, 4);
    EXPECT_NE(0u, color1);
    m.Proc.Data[0] = 1;
    Field("Procedural").Set(m, "2");  // the same type again keeps the user's values
    EXPECT_EQ(1, m.Proc.Data[0]);
    Field("Procedural").Set(m, "0");
    EXPECT_EQ(0, m.TextureType);
}

}  // namespace
