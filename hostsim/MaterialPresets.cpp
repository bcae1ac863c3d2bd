/*
 * Fills host material records property by property and puts together the list of presets from
 * them. SurfaceMaterial starts each record from the host's defaults, and the other setters then
 * change a part of it. The procedural setters first clear the procedural block through StartProc,
 * then place values at fixed byte offsets with Put. Unused bytes in names and blocks are zero,
 * which lets materials be compared byte by byte.
 */
#include "hostsim/MaterialPresets.h"

#include <cstring>

namespace {

// The type of value decides how many bytes are written: an int16_t fills two, an int would fill
// four. Offset plus that size must stay within Data.
template <typename T>
void Put(HsimMaterial& m, size_t offset, T value)
{
    std::memcpy(m.Proc.Data + offset, &value, sizeof value);
}

void PutVector(HsimMaterial& m, size_t offset, TProcVector v)
{
    Put(m, offset, v.X);
    Put(m, offset + 4, v.Y);
    Put(m, offset + 8, v.Z);
}

// Has to run before any Put, as it wipes the block. The type is recorded twice, in the material
// and in the block.
void StartProc(HsimMaterial& m, int type)
{
    std::memset(&m.Proc, 0, sizeof m.Proc);
    m.TextureType = type;
    m.Proc.Type = static_cast<int16_t>(type);
}

// Names longer than tsxFILENAME_BUFFER - 1 are cut; the zero fill supplies the terminator.
void CopyName(char (&target)[tsxFILENAME_BUFFER], const std::string& name)
{
    std::memset(target, 0, sizeof target);
    std::strncpy(target, name.c_str(), sizeof target - 1);
}

}  // namespace

HsimMaterial SurfaceMaterial(uint32_t color, int shading, float ambience, float shininess, float roughness)
{
    HsimMaterial m;
    hsim_DefaultMaterial(&m);
    // On a little-endian machine the lowest byte lands in Color[0]: 0x2020c8 becomes red 200,
    // green 32, blue 32, transparency 0.
    std::memcpy(m.Color, &color, 4);
    m.ShadingType = shading;
    m.Surface = {ambience, shininess, roughness};
    return m;
}

void SetTransparency(HsimMaterial& m, uint8_t transparency)
{
    m.Color[3] = transparency;
}

void SetTextureImage(HsimMaterial& m, const std::string& file, float uRepeats, float vRepeats)
{
    CopyName(m.TextureFile, file);
    // In the preview, bit 2 turns the picture on, and leaving bit 1 clear makes it replace the
    // base colour instead of multiplying it.
    m.Texture.Flags = 2;
    m.Texture.URepeats = uRepeats;
    m.Texture.VRepeats = vRepeats;
}

void SetBumpImage(HsimMaterial& m, const std::string& file, float amplitude, float uRepeats, float vRepeats)
{
    CopyName(m.BumpFile, file);
    m.Bump.Flags = 2;
    m.Bump.Amplitude = amplitude;
    m.Bump.URepeats = uRepeats;
    m.Bump.VRepeats = vRepeats;
}

void SetEnvironmentImage(HsimMaterial& m, const std::string& file)
{
    CopyName(m.EnvrFile, file);
    m.EnvrFlags = 1;
}

// Layout: colours at bytes 0 to 15, values at 16 to 35, the vector at 36 to 47 and the seed at 48.
void SetGranite(HsimMaterial& m, const uint32_t (&colors)[4], const float (&values)[5], TProcVector vector,
                int16_t seed)
{
    StartProc(m, tsxTEXTURE_GRANITE);
    for (size_t i = 0; i < 4; ++i)
        Put(m, 4 * i, colors[i]);
    for (size_t i = 0; i < 5; ++i)
        Put(m, 16 + 4 * i, values[i]);
    PutVector(m, 36, vector);
    Put(m, 48, seed);
}

void SetMarble(HsimMaterial& m, uint32_t color1, uint32_t color2, float turbulence, int16_t veins, int16_t detail,
               TProcVector vector, int16_t seed)
{
    StartProc(m, tsxTEXTURE_MARBLE);
    Put(m, 0, color1);
    Put(m, 4, color2);
    // The two-byte count leaves bytes 10 and 11 untouched; they stay zero from StartProc.
    Put(m, 8, veins);
    Put(m, 12, turbulence);
    Put(m, 16, detail);
    PutVector(m, 20, vector);
    Put(m, 32, seed);
}

void SetWood(HsimMaterial& m, uint32_t color1, uint32_t color2, const float (&values)[3], int16_t detail,
             TProcVector vector, int16_t seed)
{
    StartProc(m, tsxTEXTURE_WOOD);
    Put(m, 0, color1);
    Put(m, 4, color2);
    for (size_t i = 0; i < 3; ++i)
        Put(m, 8 + 4 * i, values[i]);
    // The three values end at byte 19; bytes 20 to 35 keep the zeros of StartProc.
    Put(m, 36, detail);
    PutVector(m, 40, vector);
    Put(m, 52, seed);
}

std::vector<TMaterialPreset> MaterialPresets()
{
    std::vector<TMaterialPreset> presets;
    presets.push_back({"Red plastic", SurfaceMaterial(0x2020c8, tsxSHADE_PHONG, 0.3f, 0.7f, 0.25f)});
    presets.push_back({"Chrome", SurfaceMaterial(0xd8d0c8, tsxSHADE_METAL, 0.2f, 0.95f, 0.1f)});
    presets.push_back({"Gold", SurfaceMaterial(0x30a8e0, tsxSHADE_METAL, 0.3f, 0.8f, 0.3f)});
    HsimMaterial glass = SurfaceMaterial(0x90e0a0, tsxSHADE_PHONG, 0.2f, 0.9f, 0.05f);
    // 170 of 255 lets about two thirds of the background through in the preview.
    SetTransparency(glass, 170);
    glass.Ior = 1.5f;
    presets.push_back({"Green glass", glass});
    HsimMaterial facets = SurfaceMaterial(0xe09040, tsxSHADE_FLAT, 0.35f, 0.3f, 0.6f);
    facets.FacetingType = tsxFACET_FACETED;
    presets.push_back({"Faceted blue", facets});
    HsimMaterial granite = SurfaceMaterial(0x808080, tsxSHADE_PHONG, 0.3f, 0.4f, 0.5f);
    // The empty braces give the vector its defaults, 1 on each axis.
    SetGranite(granite, {0x9a9aa0, 0x3a3a40, 0xd0d0d8, 0x6070a0}, {0.5f, 0.3f, 0.15f, 0.05f, 0.6f}, {}, 11);
    presets.push_back({"Granite", granite});
    HsimMaterial marble = SurfaceMaterial(0xe8e8e8, tsxSHADE_PHONG, 0.35f, 0.6f, 0.2f);
    SetMarble(marble, 0xeeeef0, 0x505868, 1.5f, 5, 4, {}, 3);
    presets.push_back({"Marble", marble});
    HsimMaterial wood = SurfaceMaterial(0x3070b0, tsxSHADE_PHONG, 0.35f, 0.25f, 0.6f);
    SetWood(wood, 0x4a90c8, 0x20487a, {7.0f, 0.35f, 0.8f}, 3, {}, 5);
    presets.push_back({"Oak", wood});
    return presets;
}
