// The import options' values: the seven controls set from the host's active
// material when the dialog opens, and the template built from every control,
// against the host stand-in.
#include "host/TfApi.h"
#include "tests/host/HostTestSupport.h"
#include "ui/imaging/ImportOptions.h"

#include <cstring>

namespace {

// Tests both directions of the import options: host material to dialog controls, and controls to
// material template. A test usually makes a material active in the simulated host, lets
// SetControlsFromActiveMaterial fill a TImportOptions, then has MakeImportTemplate turn the
// options into a TTfMaterialData. Both calls share the fixture's HostMaterial, so cases that run
// in one loop reuse the same wrapper. Ambience, shininess, roughness and refraction bars run
// backwards (position 100 is the lowest value), while the transparency bar runs forwards.
class ImportOptionsTest : public THostTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the host interface is initialised on top of it.
        // TearDown undoes this in the opposite order.
        THostTest::SetUp();
        InitTfApi();
    }

    void TearDown() override
    {
        // The member's destructor runs only after TearDown has returned, so the handle is given
        // back here, before the base fixture is torn down.
        HostMaterial.DestroyHandle();
        THostTest::TearDown();
    }

    // The host's default material with the given changes, made the host's active material.
    template <typename Change>
    tsxMATERIAL MakeActive(Change change)
    {
        // Starting from the default material lets a test name just the fields it cares about. The
        // result is the active material's handle, which a test can use to read that material back
        // later.
        HsimMaterial m;
        hsim_DefaultMaterial(&m);
        change(m);
        return hsim_MakeActive(&m);
    }

    // Opening the dialog and pressing "&Apply" at once.
    TTfMaterialData OpenAndApply(TImportOptions& options, char decimalSeparator = '.')
    {
        SetControlsFromActiveMaterial(options, HostMaterial);
        return MakeImportTemplate(HostMaterial, options, decimalSeparator);
    }

    TTfMaterial HostMaterial;
};

TEST_F(ImportOptionsTest, WithoutAnActiveMaterialTheDefaultsApplyAtOnce)
{
    // With nothing active, the controls have to show their defaults. The template is then built
    // from those same options.
    hsim_ClearActive();
    TImportOptions options;
    SetControlsFromActiveMaterial(options, HostMaterial);
    EXPECT_EQ(options.AmbBar, 60);
    EXPECT_EQ(options.ShiBar, 80);
    EXPECT_EQ(options.RoughBar, 60);
    EXPECT_EQ(options.TransBar, 100);
    EXPECT_EQ(options.RefBar, 100);
    ASSERT_EQ(options.FacetBox, 1);
    ASSERT_EQ(options.ShadeBox, 1);
    EXPECT_STREQ(FacetItems[options.FacetBox], "Auto Facet");
    EXPECT_STREQ(ShadeItems[options.ShadeBox], "Phong");

    const TTfMaterialData data = MakeImportTemplate(HostMaterial, options, '.');
    // The bar is inverted: AmbBar 60 gives (100 - 60) / 100 = 0.4. ShiBar 80 gives 0.2 in the same
    // way.
    EXPECT_EQ(data.Ambience, 0.4f);
    EXPECT_EQ(data.Shininess, 0.2f);
    EXPECT_EQ(data.Roughness, 0.4f);
    // This bar is not inverted, so 100 gives 1.0.
    EXPECT_EQ(data.Color[3], 1.0f);
    // Refraction covers 1 to 2: RefBar 100 gives (200 - 100) / 100 = 1.0.
    EXPECT_EQ(data.Ior, 1.0f);
    EXPECT_EQ(data.Faceting, 'a');
    EXPECT_EQ(data.Shading, 'p');
    EXPECT_EQ(data.Bump.Amplitude, 1.0f);
    // Unary plus promotes the flags to int, so that a failure prints a number and not a character.
    // The pair 2 and 0 is what a plain import as texture gives.
    EXPECT_EQ(+data.Texture.Flags, 2);
    EXPECT_EQ(+data.Bump.Flags, 0);
    // The import never gives the host an active material.
    EXPECT_EQ(hsim_GetActive(), 0u);
}

TEST_F(ImportOptionsTest, BarsFollowTheActiveMaterialWithinTheirRange)
{
    // Expected bars are 100 - 100 * value, or 200 - 100 * value for Ior, held within 0 to 100: an
    // ambience of 0.25 gives 75 and an Ior of 1.5 gives 50. The eighths are exact in binary, so
    // they land on true halves: 0.125 gives 87.5, which goes to 88, and 0.375 gives 62.5, which
    // goes to 62. Transparency is taken as it is and capped, so both 101 and 255 give 100.
    const struct {
        const char* Name;
        float Ambience, Shininess, Roughness, Ior;
        uint8_t Transparency;
        int AmbBar, ShiBar, RoughBar, RefBar, TransBar;
    } cases[] = {
        {"middle values", 0.25f, 0.5f, 0.75f, 1.5f, 64, 75, 50, 25, 50, 64},
        {"halves go to the even neighbour", 0.125f, 0.375f, 0.625f, 1.125f, 0, 88, 62, 38, 88, 0},
        {"above the range", 1.5f, 1.01f, 2, 2.5f, 255, 0, 0, 0, 0, 100},
        {"below the range", -0.2f, -1, 0, 0.5f, 101, 100, 100, 100, 100, 100},
        {"transparency 100 is still in range", 0, 0, 0, 2, 100, 100, 100, 100, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeActive([&](HsimMaterial& m) {
            // The braces fill the surface group by position: ambience, shininess, roughness.
            m.Surface = {c.Ambience, c.Shininess, c.Roughness};
            m.Ior = c.Ior;
            m.Color[3] = c.Transparency;
        });
        // A new object for each case, so a bar that was not set shows its default and not the
        // previous case's result.
        TImportOptions options;
        SetControlsFromActiveMaterial(options, HostMaterial);
        EXPECT_EQ(options.AmbBar, c.AmbBar);
        EXPECT_EQ(options.ShiBar, c.ShiBar);
        EXPECT_EQ(options.RoughBar, c.RoughBar);
        EXPECT_EQ(options.RefBar, c.RefBar);
        EXPECT_EQ(options.TransBar, c.TransBar);
    }
}

TEST_F(ImportOptionsTest, RefractionOpensFromTheActiveMaterialAndStoresTheBarsValue)
{
    // The bar covers an Ior of 1 to 2 only, so a value outside comes back changed: 2.5 opens at
    // bar 0 and is stored as 2.0, and 0.5 opens at bar 100 and is stored as 1.0.
    const struct {
        float Ior;
        int RefBar;
        float Stored;
    } cases[] = {{1.5f, 50, 1.5f}, {2.5f, 0, 2.0f}, {1.0f, 100, 1.0f}, {0.5f, 100, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ior);
        const tsxMATERIAL active = MakeActive([&](HsimMaterial& m) { m.Ior = c.Ior; });
        TImportOptions options;
        // Opening and applying without touching a control shows what the round trip through the
        // bar does to the value.
        const TTfMaterialData data = OpenAndApply(options);
        EXPECT_EQ(options.RefBar, c.RefBar);
        EXPECT_EQ(data.Ior, c.Stored);
        // Read back from the wrapper's own host material; the active one keeps its own.
        EXPECT_EQ(Read(HostMaterial.FHandle).Ior, c.Stored);
        // For 2.5 the stored value is 2.0 while the active material still holds 2.5. This shows
        // that the template is written to a host material other than the user's.
        EXPECT_EQ(Read(active).Ior, c.Ior);
        EXPECT_EQ(hsim_GetActive(), active);
    }
}

TEST_F(ImportOptionsTest, OpeningSetsOnlyTheSevenMaterialControls)
{
    // The empty change still makes a default material active, so the controls are read from a
    // material and not left at their defaults for want of one.
    MakeActive([](HsimMaterial&) {});
    TImportOptions options;
    // These controls have no counterpart that is read from the active material. They are filled
    // before the opening call, so an assignment to one of them would show up below.
    options.USpin = 5, options.VSpin = 6, options.AmpEdit = "2";
    options.OverlayBox = options.AnimateBox = true;
    options.ImportGroup = ImportAsBump;
    options.FullPathsBox = false;
    SetControlsFromActiveMaterial(options, HostMaterial);
    EXPECT_EQ(options.USpin, 5);
    EXPECT_EQ(options.VSpin, 6);
    EXPECT_EQ(options.AmpEdit, "2");
    EXPECT_TRUE(options.OverlayBox && options.AnimateBox);
    EXPECT_EQ(options.ImportGroup, ImportAsBump);
    EXPECT_FALSE(options.FullPathsBox);
}

TEST_F(ImportOptionsTest, ListsFollowTheHostTypesAndKeepTheirItemForOthers)
{
    // The order of the rows matters. The last one uses types without a list item and expects the 2
    // and 2 that the row before it left behind.
    const struct {
        int Faceting, Shading;
        int FacetBox, ShadeBox;
    } cases[] = {
        {tsxFACET_FACETED, tsxSHADE_FLAT, 0, 0},
        {tsxFACET_AUTO, tsxSHADE_PHONG, 1, 1},
        {tsxFACET_SMOOTH, tsxSHADE_METAL, 2, 2},
        {3, 0, 2, 2},  // types the lists do not know: the last items stay
    };
    // Declared outside the loop on purpose: the last case checks that the earlier selection is
    // kept, which a new object for each case could not show.
    TImportOptions options;
    for (const auto& c : cases) {
        // The rows have no name, so the two host types identify the failing case.
        SCOPED_TRACE(std::to_string(c.Faceting) + "/" + std::to_string(c.Shading));
        MakeActive([&](HsimMaterial& m) {
            m.FacetingType = c.Faceting;
            m.ShadingType = c.Shading;
        });
        SetControlsFromActiveMaterial(options, HostMaterial);
        EXPECT_EQ(options.FacetBox, c.FacetBox);
        EXPECT_EQ(options.ShadeBox, c.ShadeBox);
    }
}

TEST_F(ImportOptionsTest, ListItemsAreChosenByPosition)
{
    // The position alone decides the letter. Position -1, a list with nothing selected, gives the
    // same 'a' and 'p' as position 1.
    const struct {
        int FacetBox, ShadeBox;
        char Faceting, Shading;
    } cases[] = {{0, 0, 'f', 'f'}, {1, 1, 'a', 'p'}, {2, 2, 's', 'm'}, {-1, -1, 'a', 'p'}};
    // The item's text ends in a space, so code that compared it with "Flat" would not match. That
    // is a reason to go by position.
    EXPECT_STREQ(ShadeItems[0], "Flat ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FacetBox);
        TImportOptions options;
        options.FacetBox = c.FacetBox;
        options.ShadeBox = c.ShadeBox;
        const TTfMaterialData data = MakeImportTemplate(HostMaterial, options, '.');
        EXPECT_EQ(data.Faceting, c.Faceting);
        EXPECT_EQ(data.Shading, c.Shading);
    }
}

TEST_F(ImportOptionsTest, AmplitudeIsReadInTheUsersNumberFormatOrIsOne)
{
    // The text counts as a whole or not at all. Blanks around the number, a sign and an exponent
    // are accepted, but "2.5x" gives 1 and not the leading 2.5. The separator has to be the
    // user's: with ',' the text "2,5" is 2.5, while "2.5" is no number and gives 1.
    const struct {
        const char* Text;
        char Separator;
        float Stored;
    } cases[] = {
        {"1.0", '.', 1.0f}, {"2.5", '.', 2.5f}, {" 0.25 ", '.', 0.25f}, {"-3", '.', -3.0f}, {"1e2", '.', 100.0f},
        {"2,5", ',', 2.5f}, {"2.5", ',', 1.0f}, {"abc", '.', 1.0f},    {"", '.', 1.0f},    {"2.5x", '.', 1.0f},
    };
    for (const auto& c : cases) {
        // The quotes make the blanks in " 0.25 " and the empty text visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.Text + "\" with '" + c.Separator + "'");
        TImportOptions options;
        options.AmpEdit = c.Text;
        EXPECT_EQ(MakeImportTemplate(HostMaterial, options, c.Separator).Bump.Amplitude, c.Stored);
    }
}

TEST_F(ImportOptionsTest, ImportAsDecidesTheFlagsAndRepeatsOfTextureAndBump)
{
    EXPECT_STREQ(ImportAsItems[ImportAsBump], "Bump");
    EXPECT_STREQ(ImportAsItems[ImportAsTextureAndBump], "Texture + Bump");
    // The expected flags are sums: 2 for an imported group, 1 more for Overlay and 4 more for
    // Animate. Texture + Bump with both boxes gives 2 + 1 + 4 = 7 for the texture but 2 + 4 = 6
    // for the bump, because Overlay does not count for a bump. A group that is not imported gets 0
    // whatever the boxes say.
    const struct {
        const char* Name;
        int ImportGroup;
        bool Overlay, Animate;
        int TextureFlags, BumpFlags;
        bool TextureRepeats, BumpRepeats;  // the spins' repeats, or the active material's
    } cases[] = {
        {"Texture", ImportAsTexture, false, false, 2, 0, true, false},
        {"Texture with Overlay", ImportAsTexture, true, false, 3, 0, true, false},
        {"Bump with Overlay and Animate", ImportAsBump, true, true, 0, 6, false, true},
        {"Bump", ImportAsBump, false, false, 0, 2, false, true},
        {"Texture + Bump with Overlay and Animate", ImportAsTextureAndBump, true, true, 7, 6, true, true},
        {"Texture + Bump with Animate", ImportAsTextureAndBump, false, true, 6, 6, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An active material with images of its own, which the template never keeps.
        MakeActive([](HsimMaterial& m) {
            // The first four numbers are read back below as Value1, Value2, URepeats and VRepeats.
            // They differ between the two groups, so a mix-up of texture and bump cannot pass.
            m.Texture = {0.5f, 0.25f, 8, 9, 3, 0};
            m.Bump = {0.125f, 0.75f, 10, 11, 0.5f, 6, 0};
            std::strcpy(m.TextureFile, "wood.bmp");
            std::strcpy(m.BumpFile, "ridges.bmp");
            std::strcpy(m.EnvrFile, "sky.bmp");
            // The environment image is switched on as well, so the zero flags expected below show
            // that the template drops it.
            m.EnvrFlags = 1;
        });
        TImportOptions options;
        options.ImportGroup = c.ImportGroup;
        options.OverlayBox = c.Overlay;
        options.AnimateBox = c.Animate;
        // The two spins differ from each other and from the active material's 8 to 11, so each
        // repeat count shows where it came from.
        options.USpin = 3;
        options.VSpin = 10000;
        const TTfMaterialData data = OpenAndApply(options);
        EXPECT_EQ(+data.Texture.Flags, c.TextureFlags);
        EXPECT_EQ(+data.Bump.Flags, c.BumpFlags);
        // The spins reach only the imported groups. An import as bump leaves the texture at the
        // active material's 8 by 9, even though its flags are 0.
        EXPECT_EQ(data.Texture.URepeats, c.TextureRepeats ? 3.0f : 8.0f);
        EXPECT_EQ(data.Texture.VRepeats, c.TextureRepeats ? 10000.0f : 9.0f);
        EXPECT_EQ(data.Bump.URepeats, c.BumpRepeats ? 3.0f : 10.0f);
        EXPECT_EQ(data.Bump.VRepeats, c.BumpRepeats ? 10000.0f : 11.0f);
        // The rest of both groups is the active material's.
        EXPECT_EQ(data.Texture.Value1, 0.5f);
        EXPECT_EQ(data.Texture.Value2, 0.25f);
        EXPECT_EQ(data.Bump.Value1, 0.125f);
        EXPECT_EQ(data.Bump.Value2, 0.75f);
        // The template names no image at all. The import puts a name into each material it makes.
        EXPECT_EQ(data.Texture.FileName, "");
        EXPECT_EQ(data.Bump.FileName, "");
        EXPECT_EQ(+data.Environ.Flags, 0);
        EXPECT_EQ(data.Environ.FileName, "");
    }
}

TEST_F(ImportOptionsTest, EverythingElseComesFromTheActiveMaterial)
{
    MakeActive([](HsimMaterial& m) {
        m.AutofacetAngle = 45;
        // Colour channels run from 0 to 255, but the fourth number is a transparency from 0 to
        // 100, which the bar shows unchanged.
        m.Color[0] = 255, m.Color[1] = 128, m.Color[2] = 0, m.Color[3] = 30;
        m.TextureType = tsxTEXTURE_MARBLE;
        m.Proc.Type = tsxTEXTURE_MARBLE;
        TTfMarbleProps marble;
        marble.Color1 = PackRGBA(10, 20, 30, 40);
        marble.Word1 = 7;
        marble.Value1 = 0.5f;
        marble.Seed = 1234;
        // The properties go into the host's block as raw bytes, so the structure has to be
        // trivially copyable and fit into Proc.Data.
        std::memcpy(m.Proc.Data, &marble, sizeof marble);
    });
    TImportOptions options;
    // A value other than the expected 30, to prove that opening the dialog overwrites the bar.
    options.TransBar = 0;
    TTfMaterialData data = OpenAndApply(options);
    EXPECT_EQ(options.TransBar, 30);
    EXPECT_EQ(data.AutofacetAngle, 45);
    float rgba[4];
    // The same conversion supplies the expected colour. Its fourth result is not compared, since
    // the transparency takes another path.
    ColorToFloats(PackRGBA(255, 128, 0, 30), rgba);
    EXPECT_EQ(data.Color[0], rgba[0]);
    EXPECT_EQ(data.Color[1], rgba[1]);
    EXPECT_EQ(data.Color[2], rgba[2]);
    // Transparency comes from the bar: 30 becomes 0.3, not 30/255.
    EXPECT_EQ(data.Color[3], 0.3f);
    EXPECT_EQ(data.ProcType, tsxTEXTURE_MARBLE);
    EXPECT_EQ(data.Proc.Marble.Word1, 7);
    EXPECT_EQ(data.Proc.Marble.Value1, 0.5f);
    EXPECT_EQ(data.Proc.Marble.Seed, 1234);
    ColorToFloats(PackRGBA(10, 20, 30, 40), rgba);
    // All four floats are compared bit by bit. Unlike the material's own colour, the marble colour
    // keeps the fourth channel that ColorToFloats gives, here from 40.
    EXPECT_EQ(std::memcmp(data.Proc.Marble.Color1, rgba, sizeof rgba), 0);
}

TEST_F(ImportOptionsTest, EveryBarPositionGivesItsHundredth)
{
    // One host material is made up front and serves all 101 positions.
    HostMaterial.CreateNew();
    TImportOptions options;
    for (int bar = 0; bar <= 100; ++bar) {
        // The inverted bars run down while the transparency bar runs up, so all four values share
        // one expected number: at bar 30 the positions are 70 and 30, and each gives 0.3.
        options.AmbBar = options.ShiBar = options.RoughBar = 100 - bar;
        options.TransBar = bar;
        options.RefBar = 100 - bar;
        const TTfMaterialData data = MakeImportTemplate(HostMaterial, options, '.');
        // Dividing in long double and rounding once to float gives the expected bits. The
        // comparison is exact, so a calculation that rounds differently fails here.
        const float expected = float(bar / 100.0L);
        ASSERT_EQ(data.Ambience, expected) << bar;
        ASSERT_EQ(data.Shininess, expected) << bar;
        ASSERT_EQ(data.Roughness, expected) << bar;
        ASSERT_EQ(data.Color[3], expected) << bar;
        // RefBar is 100 - bar, so the index rises with bar: at 25 the control stands at 75 and
        // gives 1.25.
        ASSERT_EQ(data.Ior, float((100 + bar) / 100.0L)) << bar;
    }
}

}  // namespace
