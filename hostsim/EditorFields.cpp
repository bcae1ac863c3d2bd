/*
 * Builds the material editor's table of fields, each pairing a closure that turns part of an
 * HsimMaterial into text with one that parses text back into it. Small factories make the fields
 * by kind, and MakeFields binds them to labels, grid positions and material members. Numeric input
 * goes through ParseNumber, and a setter writes to the material only after its text has passed the
 * checks. The closures outlive the factories that make them, so they may capture only values or
 * references to static data.
 */
#include "hostsim/EditorFields.h"

#include "hostsim/MaterialPresets.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The order must match the names given in MakeFields, because the field's text is an index into
// this array: "2" selects "metal" and stores tsxSHADE_METAL, which is 4.
const int ShadingTypes[] = {tsxSHADE_FLAT, tsxSHADE_PHONG, tsxSHADE_METAL};
const int FacetingTypes[] = {tsxFACET_FACETED, tsxFACET_AUTO, tsxFACET_SMOOTH};

// Accepts a number within low..high, both included, and leaves value untouched on failure.
// Trailing spaces are allowed but other trailing text is not: "12 " gives 12, while "12x" fails.
bool ParseNumber(const std::string& text, double low, double high, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an earlier failure would
    // otherwise reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    while (*end == ' ')
        ++end;
    // The isfinite test is what stops "nan", since both range comparisons are false for it.
    if (*end != 0 || errno != 0 || !std::isfinite(v) || v < low || v > high)
        return false;
    value = v;
    return true;
}

std::string FloatText(float v)
{
    char text[32];
    // Shows up to six significant digits, so 0.1f reads as "0.1" rather than with its float
    // rounding error.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

int IndexOf(const int (&types)[3], int type)
{
    for (int i = 0; i < 3; ++i)
        if (types[i] == type)
            return i;
    // Shown as "-1", which matches no choice and which the setter refuses, as its range starts at
    // 0.
    return -1;
}

// The closures keep types by reference, so the array passed in must have static lifetime, as the
// two above do.
TEditorField TypeChoice(const char* label, int row, const int (&types)[3], int HsimMaterial::*field,
                        std::vector<std::string> names)
{
    return {label, TFieldKind::Choice, 0, row, std::move(names),
            [&types, field](const HsimMaterial& m) { return std::to_string(IndexOf(types, m.*field)); },
            [&types, field](HsimMaterial& m, const std::string& text) {
                double index;
                // A fraction such as 1.5 lies in range but is no index, so it is refused rather
                // than truncated.
                if (!ParseNumber(text, 0, 2, index) || index != std::floor(index))
                    return false;
                m.*field = types[static_cast<int>(index)];
                return true;
            }};
}

// put runs only with a value already inside low..high, so it can narrow or round without checks of
// its own, provided the limits fit the target member.
template <typename Get, typename Put>
TEditorField Number(const char* label, int column, int row, double low, double high, Get get, Put put)
{
    return {label, TFieldKind::Number, column, row, {},
            [get](const HsimMaterial& m) { return get(m); },
            [low, high, put](HsimMaterial& m, const std::string& text) {
                double v;
                if (!ParseNumber(text, low, high, v))
                    return false;
                put(m, v);
                return true;
            }};
}

TEditorField FloatNumber(const char* label, int column, int row, double low, double high, float& (*at)(HsimMaterial&))
{
    return Number(
        label, column, row, low, high, [at](const HsimMaterial& m) {
            // The accessor returns a writable reference and needs a non-const material; reading
            // from a copy lets one accessor serve both directions.
            HsimMaterial copy = m;
            return FloatText(at(copy));
        },
        [at](HsimMaterial& m, double v) { at(m) = static_cast<float>(v); });
}

TEditorField ColorByte(const char* label, int row, int channel)
{
    // The limits keep the rounded value within a byte: 254.7 becomes 255, and 255.4 is refused
    // before rounding.
    return Number(
        label, 0, row, 0, 255, [channel](const HsimMaterial& m) { return std::to_string(m.Color[channel]); },
        [channel](HsimMaterial& m, double v) { m.Color[channel] = static_cast<uint8_t>(std::lround(v)); });
}

// The material holds a fraction and the slider a percentage: 0.35 shows as "35", and "35" stores
// 0.35.
TEditorField Slider(const char* label, int row, float tsxSURFACEPROPS::*field)
{
    return {label, TFieldKind::Slider, 0, row, {},
            [field](const HsimMaterial& m) {
                float v = m.Surface.*field;
                // Clamping affects the display only: a stored 1.7 shows as 100 and stays 1.7 until
                // the slider is set. Non-finite values show as 0 because lround has no defined
                // result for them.
                return std::to_string(std::isfinite(v) ? std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 100) : 0);
            },
            [field](HsimMaterial& m, const std::string& text) {
                double v;
                if (!ParseNumber(text, 0, 100, v))
                    return false;
                m.Surface.*field = static_cast<float>(v / 100);
                return true;
            }};
}

TEditorField FileName(const char* label, int row, char (HsimMaterial::*field)[tsxFILENAME_BUFFER])
{
    // strnlen keeps the read inside the buffer even if the name fills it without a terminator.
    return {label, TFieldKind::Text, 1, row, {},
            [field](const HsimMaterial& m) { return std::string(m.*field, strnlen(m.*field, tsxFILENAME_BUFFER)); },
            [field](HsimMaterial& m, const std::string& text) {
                // A name of 256 characters would leave no room for the terminator, so it is
                // refused, not cut short.
                if (text.size() >= tsxFILENAME_BUFFER)
                    return false;
                // Clearing the whole buffer supplies the terminator and removes the tail of a
                // longer previous name.
                std::memset(m.*field, 0, tsxFILENAME_BUFFER);
                std::memcpy(m.*field, text.data(), text.size());
                return true;
            }};
}

// Flags is the type of the word holding the bit, uint16_t for texture and bump and int for the
// environment. It has to be named at the call, since it can't be deduced from a lambda.
template <typename Flags>
TEditorField Flag(const char* label, int row, Flags& (*at)(HsimMaterial&), int bit)
{
    return {label, TFieldKind::Flag, 1, row, {},
            [at, bit](const HsimMaterial& m) {
                HsimMaterial copy = m;
                return std::string((at(copy) & bit) ? "1" : "0");
            },
            [at, bit](HsimMaterial& m, const std::string& text) {
                if (text != "0" && text != "1")
                    return false;
                // Changes its own bit and keeps the others, as several fields share one word:
                // setting bit 1 in flags 2 gives 3, and clearing bit 2 then gives 1.
                at(m) = static_cast<Flags>(text == "1" ? (at(m) | bit) : (at(m) & ~bit));
                return true;
            }};
}

// A newly chosen procedural texture starts from the editor's own sample
// values, so it shows at once instead of in black.
void StartProcedural(HsimMaterial& m, int type)
{
    switch (type) {
    case tsxTEXTURE_GRANITE:
        SetGranite(m, {0x9a9aa0, 0x3a3a40, 0xd0d0d8, 0x6070a0}, {0.5f, 0.3f, 0.15f, 0.05f, 0.6f}, {}, 11);
        break;
    case tsxTEXTURE_MARBLE: SetMarble(m, 0xeeeef0, 0x505868, 1.5f, 5, 4, {}, 3); break;
    case tsxTEXTURE_WOOD: SetWood(m, 0x4a90c8, 0x20487a, {7.0f, 0.35f, 0.8f}, 3, {}, 5); break;
    default:
        // The type is held both in the material and in its procedural record, so both are reset;
        // the record's data bytes stay.
        m.TextureType = tsxTEXTURE_NONE;
        m.Proc.Type = 0;
        break;
    }
}

TEditorField Procedural()
{
    return {"Procedural", TFieldKind::Choice, 0, 11, {"none", "granite", "marble", "wood"},
            [](const HsimMaterial& m) {
                // A type outside the list shows as "none", without changing the material.
                return std::to_string(m.TextureType >= 0 && m.TextureType <= 3 ? m.TextureType : 0);
            },
            [](HsimMaterial& m, const std::string& text) {
                double type;
                if (!ParseNumber(text, 0, 3, type) || type != std::floor(type))
                    return false;
                // Choosing the current type again must do nothing, or the sample values would
                // overwrite the texture's existing parameters.
                if (static_cast<int>(type) != m.TextureType)
                    StartProcedural(m, static_cast<int>(type));
                return true;
            }};
}

// Each entry's column and row give its grid cell, so an added field needs a free one. Texture in
// use, overlay and animate are bits 2, 1 and 4 of the same Texture.Flags word.
std::vector<TEditorField> MakeFields()
{
    return {
        TypeChoice("Shading", 0, ShadingTypes, &HsimMaterial::ShadingType, {"flat", "phong", "metal"}),
        TypeChoice("Faceting", 1, FacetingTypes, &HsimMaterial::FacetingType, {"faceted", "auto facet", "smooth"}),
        Number("Autofacet angle", 0, 2, 0, 360, [](const HsimMaterial& m) { return std::to_string(m.AutofacetAngle); },
               [](HsimMaterial& m, double v) { m.AutofacetAngle = static_cast<int>(std::lround(v)); }),
        ColorByte("Red", 3, 0),
        ColorByte("Green", 4, 1),
        ColorByte("Blue", 5, 2),
        ColorByte("Transparency", 6, 3),
        Slider("Ambience", 7, &tsxSURFACEPROPS::Ambience),
        Slider("Shininess", 8, &tsxSURFACEPROPS::Shininess),
        Slider("Roughness", 9, &tsxSURFACEPROPS::Roughness),
        FloatNumber("Refraction", 0, 10, 0, 10, [](HsimMaterial& m) -> float& { return m.Ior; }),
        Procedural(),
        FileName("Texture", 0, &HsimMaterial::TextureFile),
        Flag<uint16_t>("Texture in use", 1, [](HsimMaterial& m) -> uint16_t& { return m.Texture.Flags; }, 2),
        Flag<uint16_t>("Overlay", 2, [](HsimMaterial& m) -> uint16_t& { return m.Texture.Flags; }, 1),
        Flag<uint16_t>("Texture animate", 3, [](HsimMaterial& m) -> uint16_t& { return m.Texture.Flags; }, 4),
        FloatNumber("Texture U repeats", 1, 4, 0, 1000, [](HsimMaterial& m) -> float& { return m.Texture.URepeats; }),
        FloatNumber("Texture V repeats", 1, 5, 0, 1000, [](HsimMaterial& m) -> float& { return m.Texture.VRepeats; }),
        FileName("Bump", 6, &HsimMaterial::BumpFile),
        Flag<uint16_t>("Bump in use", 7, [](HsimMaterial& m) -> uint16_t& { return m.Bump.Flags; }, 2),
        Flag<uint16_t>("Bump animate", 8, [](HsimMaterial& m) -> uint16_t& { return m.Bump.Flags; }, 4),
        FloatNumber("Bump amplitude", 1, 9, -100, 100, [](HsimMaterial& m) -> float& { return m.Bump.Amplitude; }),
        FloatNumber("Bump U repeats", 1, 10, 0, 1000, [](HsimMaterial& m) -> float& { return m.Bump.URepeats; }),
        FloatNumber("Bump V repeats", 1, 11, 0, 1000, [](HsimMaterial& m) -> float& { return m.Bump.VRepeats; }),
        FileName("Environment", 12, &HsimMaterial::EnvrFile),
        Flag<int>("Environment in use", 13, [](HsimMaterial& m) -> int& { return m.EnvrFlags; }, 1),
    };
}

}  // namespace

const std::vector<TEditorField>& EditorFields()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and its elements.
    static const std::vector<TEditorField> fields = MakeFields();
    return fields;
}
