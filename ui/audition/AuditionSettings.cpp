#include "ui/audition/AuditionSettings.h"

const std::array<TAuditionPropertyInfo, AuditionPropertyCount> AuditionProperties = {{
    {"Audition Ambience", 100, 100, 0, 1},
    {"Audition Shininess", 100, 100, 0, 1},
    {"Audition Roughness", 100, 100, 0, 1},
    {"Audition Transparency", 100, 100, 1, 0},
    {"Audition Refraction", 200, 100, 1, 2},
    {"Audition Red", 255, 1, 0, 255},
    {"Audition Green", 255, 1, 0, 255},
    {"Audition Blue", 255, 1, 0, 255},
}};

const std::array<const char*, TexturingToggleCount> TexturingHints = {
    "Randomize Bumps", "Randomize Textures", "Randomize Granite", "Randomize Marble", "Randomize Wood",
};

const char* const TextureFileMask = "*.txr;*.tga;*.jpg;*.bmp";
const char* const BumpFileMask = "*.tab;*.tga;*.jpg;*.bmp";

TAuditionSettings::TAuditionSettings()
{
    for (int p = 0; p < AuditionPropertyCount; ++p)
        Properties[p] = {p == apShininess, AuditionProperties[p].DesignedStart, AuditionProperties[p].DesignedEnd};
}
