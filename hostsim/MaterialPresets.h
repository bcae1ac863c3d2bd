// Building host materials by their properties, and the preset materials the
// host's material editor offers. Colours are packed: red in the lowest byte,
// then green, blue and transparency.
#pragma once
#include "hostsim/HostControl.h"

#include <string>
#include <vector>

struct TProcVector {
    float X = 1, Y = 1, Z = 1;
};

HsimMaterial SurfaceMaterial(uint32_t color, int shading, float ambience, float shininess, float roughness);
void SetTransparency(HsimMaterial& m, uint8_t transparency);
void SetTextureImage(HsimMaterial& m, const std::string& file, float uRepeats, float vRepeats);
void SetBumpImage(HsimMaterial& m, const std::string& file, float amplitude, float uRepeats, float vRepeats);
void SetEnvironmentImage(HsimMaterial& m, const std::string& file);
void SetGranite(HsimMaterial& m, const uint32_t (&colors)[4], const float (&values)[5], TProcVector vector,
                int16_t seed);
void SetMarble(HsimMaterial& m, uint32_t color1, uint32_t color2, float turbulence, int16_t veins, int16_t detail,
               TProcVector vector, int16_t seed);
void SetWood(HsimMaterial& m, uint32_t color1, uint32_t color2, const float (&values)[3], int16_t detail,
             TProcVector vector, int16_t seed);

struct TMaterialPreset {
    std::string Name;
    HsimMaterial Material;
};

// The editor's presets; the first is the material the host starts with.
std::vector<TMaterialPreset> MaterialPresets();
