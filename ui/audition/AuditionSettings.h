// What a run reads from the Audition window at each step: the toggles, the
// values of the start and end knobs, and the randomizer's image folders. The
// window fills it from its buttons' Down, its knobs' Value and its path edits.
#pragma once
#include <array>
#include <string>

// The auditioned properties, in the order of the window's toggles and knob rows.
enum TAuditionProperty : int {
    apAmbience,
    apShininess,
    apRoughness,
    apTransparency,
    apRefraction,
    apRed,
    apGreen,
    apBlue,
};
constexpr int AuditionPropertyCount = 8;

// The texturing toggles, in the order a randomize step tests them.
enum TTexturingToggle : int {
    ttBumps,
    ttTextures,
    ttGranite,
    ttMarble,
    ttWood,
};
constexpr int TexturingToggleCount = 5;

// One property: its toggle and the values of its start and end knobs.
struct TPropertyRange {
    bool Down = false;
    float Start = 0;
    float End = 0;
};

struct TAuditionSettings {
    TAuditionSettings();  // as the window is designed: only shininess down, no texturing toggle

    TPropertyRange& operator[](TAuditionProperty p) { return Properties[p]; }
    const TPropertyRange& operator[](TAuditionProperty p) const { return Properties[p]; }

    std::array<TPropertyRange, AuditionPropertyCount> Properties;
    std::array<bool, TexturingToggleCount> Texturing{};
    std::string TexturePath;  // the folder randomized textures come from
    std::string BumpPath;     // the folder randomized bump images come from
};

// One property's toggle and knobs as the window is designed. A knob's Value is
// Position / Divider, positions running from 0 to MaxPosition.
struct TAuditionPropertyInfo {
    const char* Hint;
    int MaxPosition;
    int Divider;
    float DesignedStart;
    float DesignedEnd;
};
extern const std::array<TAuditionPropertyInfo, AuditionPropertyCount> AuditionProperties;

// The texturing toggles' hints, by TTexturingToggle.
extern const std::array<const char*, TexturingToggleCount> TexturingHints;

// The images a randomize step picks from, and the folder dialogs offer.
extern const char* const TextureFileMask;
extern const char* const BumpFileMask;
