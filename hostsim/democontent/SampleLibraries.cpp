/*
 * Builds the sample libraries in memory from colour tables and a few hand-made materials. Each
 * library function loops over its table, derives the remaining settings from the loop index so
 * that neighbours differ, and then appends materials that use pictures or build on earlier
 * entries. Those later entries pick their base by position, so the order of the tables matters.
 * Nothing is read or written here: image names are stored as text, and SampleLibraries returns the
 * finished list by value.
 */
#include "hostsim/democontent/SampleLibraries.h"

#include "hostsim/MaterialPresets.h"

namespace {

struct TTint {
    const char* Name;
    uint32_t Color;  // packed: red in the lowest byte
};

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    // Rgb(200, 204, 212) gives 0xD4CCC8; the top byte stays zero.
    return r | (g << 8) | (b << 16);
}

// The material comes in by value, here and in the two helpers below, so a base such as `matte` or
// `white` can serve several entries without picking up their images.
TSampleMaterial Textured(const char* name, HsimMaterial m, const std::string& file, float u, float v)
{
    SetTextureImage(m, file, u, v);
    return {name, m};
}

TSampleMaterial Bumped(const char* name, HsimMaterial m, const std::string& file, float amplitude)
{
    // The last two arguments are fixed at 2 here. Entries that need other values call SetBumpImage
    // themselves, as "Field stone" and "Old planks" do.
    SetBumpImage(m, file, amplitude, 2, 2);
    return {name, m};
}

TSampleMaterial Reflecting(const char* name, HsimMaterial m, const std::string& file)
{
    SetEnvironmentImage(m, file);
    return {name, m};
}

TSampleLibrary Metals()
{
    const TTint tints[] = {{"Chrome", Rgb(200, 204, 212)},   {"Gold", Rgb(224, 168, 48)},
                           {"Copper", Rgb(200, 110, 70)},    {"Brass", Rgb(200, 170, 80)},
                           {"Bronze", Rgb(160, 110, 60)},    {"Steel", Rgb(150, 156, 164)},
                           {"Iron", Rgb(100, 100, 104)},     {"Silver", Rgb(220, 220, 225)},
                           {"Titanium", Rgb(170, 165, 155)}, {"Pewter", Rgb(130, 135, 140)},
                           {"Aluminium", Rgb(190, 195, 200)}, {"Platinum", Rgb(210, 208, 200)}};
    TSampleLibrary lib{"Metals.mlb", {}};
    int i = 0;
    for (const TTint& t : tints) {
        // Shine climbs from 0.7 to 0.975 over the twelve tints, while roughness runs from 0.05 to
        // 0.29 and starts again at the eighth. Silver, with i = 7, gets shine 0.875 and roughness
        // 0.05.
        float shine = 0.7f + 0.025f * (i % 12), rough = 0.05f + 0.04f * (i % 7);
        lib.Materials.push_back({t.Name, SurfaceMaterial(t.Color, tsxSHADE_METAL, 0.25f, shine, rough)});
        ++i;
    }
    // The colour is that of the "Steel" tint, but with fixed shine and roughness, so changes to
    // the loop's formulas do not affect it.
    const HsimMaterial steel = SurfaceMaterial(Rgb(150, 156, 164), tsxSHADE_METAL, 0.25f, 0.8f, 0.3f);
    // Only the last part of this path, rust.jpg, matches a generated picture, so finding it
    // depends on a search by file name.
    lib.Materials.push_back(Textured("Rusty iron", SurfaceMaterial(Rgb(140, 80, 40), tsxSHADE_PHONG, 0.3f, 0.2f, 0.8f),
                                     "C:\\trueSpace\\textures\\rust.jpg", 1, 1));
    lib.Materials.push_back(Bumped("Brushed aluminium", steel, "scratches.jpg", 0.8f));
    lib.Materials.push_back(Reflecting("Mirror chrome", SurfaceMaterial(Rgb(230, 232, 236), tsxSHADE_METAL, 0.2f, 1, 0.02f),
                                       "sky.jpg"));
    lib.Materials.push_back(Reflecting("Studio gold", SurfaceMaterial(Rgb(224, 168, 48), tsxSHADE_METAL, 0.2f, 0.9f, 0.1f),
                                       "D:\\Caligari\\envirmnt\\studio.bmp"));
    // goldleaf.bmp is generated into "extras", a folder the configuration's TextureDir line does
    // not name.
    lib.Materials.push_back(Textured("Gold leaf", SurfaceMaterial(Rgb(224, 180, 60), tsxSHADE_METAL, 0.3f, 0.8f, 0.3f),
                                     "E:\\Old Projects\\goldleaf.bmp", 2, 2));
    return lib;
}

TSampleLibrary Stones()
{
    TSampleLibrary lib{"Stones.mlb", {}};
    // Four colours per granite. The first also serves as the plain surface colour in the loop
    // below.
    const uint32_t granites[][4] = {
        {Rgb(160, 160, 165), Rgb(60, 60, 64), Rgb(215, 215, 220), Rgb(110, 120, 160)},
        {Rgb(170, 110, 100), Rgb(60, 40, 40), Rgb(220, 190, 180), Rgb(30, 30, 30)},
        {Rgb(90, 90, 90), Rgb(20, 20, 20), Rgb(200, 200, 200), Rgb(130, 100, 80)},
        {Rgb(200, 190, 160), Rgb(120, 100, 70), Rgb(240, 235, 220), Rgb(60, 50, 40)},
        {Rgb(80, 110, 90), Rgb(30, 40, 30), Rgb(180, 200, 180), Rgb(10, 10, 10)},
        {Rgb(60, 70, 110), Rgb(20, 20, 40), Rgb(170, 180, 220), Rgb(220, 220, 220)},
        {Rgb(150, 60, 50), Rgb(50, 20, 20), Rgb(230, 160, 140), Rgb(90, 90, 90)}};
    // Names and colour rows are matched by position, so both arrays must keep the same order and
    // length.
    const char* graniteNames[] = {"Grey granite",  "Rose granite",   "Black granite", "Sand granite",
                                  "Green granite", "Blue pearl",     "Red granite"};
    // The bound is written out: a new granite needs a colour row, a name and a higher bound, and a
    // bound above the array length would read past the end.
    for (int i = 0; i < 7; ++i) {
        HsimMaterial m = SurfaceMaterial(granites[i][0], tsxSHADE_PHONG, 0.3f, 0.3f + 0.08f * i, 0.5f);
        // The index varies the pattern: the fifth weight goes from 0.3 to 0.9, and the last
        // argument from 11 to 53 in steps of 7, so no two granites share either.
        SetGranite(m, granites[i], {0.45f, 0.3f, 0.15f, 0.1f, 0.3f + 0.1f * i}, {}, static_cast<int16_t>(11 + 7 * i));
        lib.Materials.push_back({graniteNames[i], m});
    }
    const uint32_t marbles[][2] = {{Rgb(240, 240, 238), Rgb(90, 95, 110)},  {Rgb(30, 30, 34), Rgb(230, 230, 230)},
                                   {Rgb(230, 215, 190), Rgb(150, 100, 60)}, {Rgb(190, 220, 200), Rgb(40, 80, 60)},
                                   {Rgb(235, 200, 200), Rgb(140, 60, 70)},  {Rgb(200, 205, 230), Rgb(40, 50, 110)}};
    const char* marbleNames[] = {"Carrara", "Nero marquina", "Travertine", "Verde marble", "Rosso marble", "Blue marble"};
    // As with the granites, the bound of 6 must match both arrays.
    for (int i = 0; i < 6; ++i) {
        HsimMaterial m = SurfaceMaterial(marbles[i][0], tsxSHADE_PHONG, 0.35f, 0.6f, 0.2f);
        // The first colour is used for the surface and for the marble alike. The index raises the
        // first number from 1.0 to 2.5 and the two integers from 3 to 8.
        SetMarble(m, marbles[i][0], marbles[i][1], 1.0f + 0.3f * i, static_cast<int16_t>(3 + i), 4, {}, static_cast<int16_t>(3 + i));
        lib.Materials.push_back({marbleNames[i], m});
    }
    const HsimMaterial matte = SurfaceMaterial(Rgb(180, 180, 180), tsxSHADE_PHONG, 0.35f, 0.15f, 0.8f);
    lib.Materials.push_back(Textured("Bricks", matte, "bricks.bmp", 3, 2));
    lib.Materials.push_back(Textured("Floor tiles", matte, "C:\\trueSpace\\textures\\tiles.bmp", 2, 2));
    TSampleMaterial field = Textured("Field stone", matte, "stone.tga", 1, 1);
    // Added to the finished sample, so this material carries a texture and a bump image together.
    SetBumpImage(field.Material, "dimples.bmp", 1.2f, 3, 3);
    lib.Materials.push_back(field);
    // The bare name leads to "maps", one of the two folders on the TextureDir line.
    lib.Materials.push_back(Textured("Marble map", matte, "marblemap.jpg", 1, 1));
    // Entry 0 is "Grey granite", because the granites were added first. This is a copy, so the
    // environment image leaves the original as it was.
    HsimMaterial polished = lib.Materials[0].Material;
    SetEnvironmentImage(polished, "studio.bmp");
    lib.Materials.push_back({"Polished granite", polished});
    return lib;
}

TSampleLibrary Woods()
{
    TSampleLibrary lib{"Woods.mlb", {}};
    const TTint light[] = {{"Oak", Rgb(200, 145, 80)},     {"Pine", Rgb(230, 190, 130)}, {"Walnut", Rgb(120, 80, 50)},
                           {"Cherry", Rgb(180, 90, 60)},   {"Maple", Rgb(235, 205, 160)}, {"Mahogany", Rgb(130, 55, 35)},
                           {"Teak", Rgb(170, 120, 60)},    {"Ash", Rgb(215, 195, 160)},   {"Beech", Rgb(220, 170, 120)},
                           {"Ebony", Rgb(60, 45, 40)},     {"Birch", Rgb(235, 220, 190)}, {"Rosewood", Rgb(110, 50, 40)}};
    int i = 0;
    for (const TTint& t : light) {
        // Each channel is cut to three fifths on its own, so no product can spill into the
        // neighbouring channel. Oak (200, 145, 80) gives (120, 87, 48), with fractions dropped.
        uint32_t dark = ((t.Color & 0xff) * 3 / 5) | ((((t.Color >> 8) & 0xff) * 3 / 5) << 8) |
                        ((((t.Color >> 16) & 0xff) * 3 / 5) << 16);
        HsimMaterial m = SurfaceMaterial(t.Color, tsxSHADE_PHONG, 0.35f, 0.2f + 0.03f * i, 0.6f);
        // Over the twelve woods the first value rises from 5 to 16 and the second from 0.3 to
        // 0.52. The third cycles through 0.5 to 0.9 every five entries.
        SetWood(m, t.Color, dark, {5.0f + i, 0.3f + 0.02f * i, 0.5f + 0.1f * (i % 5)}, 3, {}, static_cast<int16_t>(5 + i));
        lib.Materials.push_back({t.Name, m});
        ++i;
    }
    const HsimMaterial satin = SurfaceMaterial(Rgb(200, 150, 100), tsxSHADE_PHONG, 0.35f, 0.3f, 0.5f);
    lib.Materials.push_back(Textured("Woodgrain", satin, "woodgrain.jpg", 1, 2));
    // The same picture as in "Woodgrain", this time named by a full path, so both ways of naming
    // it are covered.
    TSampleMaterial planks = Textured("Old planks", satin, "C:\\trueSpace\\textures\\woodgrain.jpg", 2, 1);
    SetBumpImage(planks.Material, "C:\\trueSpace\\bumps\\scratches.jpg", 0.6f, 2, 1);
    lib.Materials.push_back(planks);
    return lib;
}

TSampleLibrary Plastics()
{
    TSampleLibrary lib{"Plastics.mlb", {}};
    const TTint tints[] = {{"Red plastic", Rgb(200, 32, 32)},     {"Orange plastic", Rgb(230, 120, 30)},
                           {"Yellow plastic", Rgb(230, 210, 40)}, {"Lime plastic", Rgb(140, 210, 50)},
                           {"Green plastic", Rgb(40, 160, 70)},   {"Teal plastic", Rgb(30, 150, 150)},
                           {"Blue plastic", Rgb(40, 80, 200)},    {"Purple plastic", Rgb(120, 50, 170)},
                           {"Pink plastic", Rgb(230, 120, 170)},  {"White plastic", Rgb(235, 235, 235)},
                           {"Grey plastic", Rgb(130, 130, 130)},  {"Black plastic", Rgb(30, 30, 30)}};
    int i = 0;
    for (const TTint& t : tints) {
        // Shine repeats after ten entries and roughness after six. Grey plastic, with i = 10, is
        // back at shine 0.4 but has roughness 0.35, so no two plastics share both values.
        lib.Materials.push_back({t.Name, SurfaceMaterial(t.Color, tsxSHADE_PHONG, 0.3f, 0.4f + 0.05f * (i % 10),
                                                         0.15f + 0.05f * (i % 6))});
        ++i;
    }
    const HsimMaterial white = SurfaceMaterial(Rgb(240, 240, 240), tsxSHADE_PHONG, 0.3f, 0.6f, 0.3f);
    lib.Materials.push_back(Textured("Checker plastic", white, "checker.tga", 2, 2));
    // Both this picture and dots.bmp below are generated into "patterns"; one is named by a full
    // path, the other by its bare name.
    lib.Materials.push_back(Textured("Striped plastic", white, "D:\\Caligari\\patterns\\stripes.tga", 2, 1));
    lib.Materials.push_back(Textured("Dotted plastic", white, "dots.bmp", 2, 2));
    lib.Materials.push_back(Bumped("Dimpled plastic", SurfaceMaterial(Rgb(40, 80, 200), tsxSHADE_PHONG, 0.3f, 0.6f, 0.3f),
                                   "C:\\trueSpace\\bumps\\dimples.bmp", 1.0f));
    HsimMaterial faceted = SurfaceMaterial(Rgb(230, 120, 30), tsxSHADE_FLAT, 0.35f, 0.3f, 0.6f);
    // Set separately from the flat shading chosen above, since SurfaceMaterial is given no
    // faceting argument.
    faceted.FacetingType = tsxFACET_FACETED;
    lib.Materials.push_back({"Faceted plastic", faceted});
    return lib;
}

TSampleLibrary Glass()
{
    TSampleLibrary lib{"Glass.mlb", {}};
    const TTint tints[] = {{"Clear glass", Rgb(230, 240, 245)}, {"Green glass", Rgb(120, 210, 140)},
                           {"Blue glass", Rgb(110, 150, 230)},  {"Amber glass", Rgb(230, 160, 60)},
                           {"Ruby glass", Rgb(210, 40, 60)},    {"Smoke glass", Rgb(90, 90, 95)},
                           {"Cobalt glass", Rgb(40, 60, 190)},  {"Rose glass", Rgb(240, 170, 190)},
                           {"Aqua glass", Rgb(120, 220, 220)},  {"Violet glass", Rgb(150, 90, 200)}};
    int i = 0;
    for (const TTint& t : tints) {
        HsimMaterial m = SurfaceMaterial(t.Color, tsxSHADE_PHONG, 0.2f, 0.9f, 0.05f);
        // The ten tints give 120 to 210. The formula fits a byte up to i = 13, so a table of more
        // than fourteen tints would wrap around.
        SetTransparency(m, static_cast<uint8_t>(120 + 10 * i));
        // Rises from 1.3 for clear glass to 1.84 for violet glass.
        m.Ior = 1.3f + 0.06f * i;
        lib.Materials.push_back({t.Name, m});
        ++i;
    }
    // Entry 0 is "Clear glass". The copy is the base for both "Crystal" and "Frosted glass", so
    // the tint table must keep it first.
    HsimMaterial clear = lib.Materials[0].Material;
    lib.Materials.push_back(Reflecting("Crystal", clear, "sky.jpg"));
    HsimMaterial frosted = clear;
    // Replaces the 0.05 that all the tinted glasses share.
    frosted.Surface.Roughness = 0.7f;
    lib.Materials.push_back(Bumped("Frosted glass", frosted, "ripples.tga", 0.5f));
    // Entry 3 is "Amber glass". It is copied into the call's argument before push_back runs, so
    // growth of the vector cannot disturb it.
    lib.Materials.push_back(Reflecting("Sunset glass", lib.Materials[3].Material, "C:\\trueSpace\\envirmnt\\sunset.tga"));
    return lib;
}

}  // namespace

// Every call builds all libraries anew from constants. The library files and the state page come
// from separate calls and still agree on the file names.
std::vector<TSampleLibrary> SampleLibraries()
{
    return {Metals(), Stones(), Woods(), Plastics(), Glass()};
}
