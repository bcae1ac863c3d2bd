#include "MaterialJson.h"

#include <charconv>
#include <cmath>

uint32_t ThumbnailCrc32(const TTfLibMaterial& material)
{
    static const auto table = [] {
        struct {
            uint32_t entries[256];
        } t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.entries[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (uint16_t pixel : material.FImage)
        for (uint8_t byte : {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8)})
            crc = table.entries[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string JsonFloat(float value)
{
    if (std::isnan(value))
        return "\"NaN\"";
    if (std::isinf(value))
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string JsonString(const std::string& text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

void AppendJsonString(std::string& out, const std::string& text)
{
    static const char Hex[] = "0123456789abcdef";
    out += '"';
    // Runs of plain characters go in whole; only the rest is looked at one by one.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            continue;
        out.append(text, start, i - start);
        start = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            const char escape[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
            out.append(escape, sizeof escape);
        }
    }
    out.append(text, start, std::string::npos);
    out += '"';
}

void AppendMaterialPlace(std::string& out, const std::string& library, int index, const std::string& name)
{
    out += library;
    out += ' ';
    out += std::to_string(index);
    out += ' ';
    AppendJsonString(out, name);
}

void AppendMaterialPlaceJson(std::string& out, const std::string& library, int index, const std::string& name)
{
    out += "\"library\": ";
    AppendJsonString(out, library);
    out += ", \"index\": " + std::to_string(index) + ", \"name\": ";
    AppendJsonString(out, name);
}

namespace {
std::string Key(const char* name)
{
    return std::string("\"") + name + "\": ";
}

std::string FloatMember(const char* name, float value)
{
    return Key(name) + JsonFloat(value);
}

std::string ImagePart(uint8_t flags, const std::string& fileName, const float* values, const char* const* names,
                      int count)
{
    std::string out = "{" + Key("flags") + std::to_string(flags) + ", " + Key("fileName") + JsonString(fileName);
    for (int i = 0; i < count; ++i)
        out += ", " + FloatMember(names[i], values[i]);
    return out + "}";
}
}  // namespace

std::string MaterialToJson(const TTfLibMaterial& material)
{
    const TTfMaterialData& d = material.FData;
    static const char* const valueNames[] = {"value1", "value2", "uRepeats", "vRepeats", "amplitude"};
    const float texture[] = {d.Texture.Value1, d.Texture.Value2, d.Texture.URepeats, d.Texture.VRepeats};
    const float bump[] = {d.Bump.Value1, d.Bump.Value2, d.Bump.URepeats, d.Bump.VRepeats, d.Bump.Amplitude};
    std::string color;
    for (int i = 0; i < 4; ++i)
        color += (i ? ", " : "") + JsonFloat(d.Color[i]);
    return "{" + Key("name") + JsonString(material.FName) +                                  //
           ", " + Key("shading") + JsonString(std::string(1, d.Shading)) +                    //
           ", " + Key("faceting") + JsonString(std::string(1, d.Faceting)) +                  //
           ", " + Key("autofacetAngle") + std::to_string(d.AutofacetAngle) +                  //
           ", " + Key("color") + "[" + color + "]" +                                          //
           ", " + FloatMember("ambience", d.Ambience) +                                       //
           ", " + FloatMember("shininess", d.Shininess) +                                     //
           ", " + FloatMember("roughness", d.Roughness) +                                     //
           ", " + FloatMember("ior", d.Ior) +                                                 //
           ", " + Key("environ") + ImagePart(d.Environ.Flags, d.Environ.FileName, nullptr, valueNames, 0) +
           ", " + Key("texture") + ImagePart(d.Texture.Flags, d.Texture.FileName, texture, valueNames, 4) +
           ", " + Key("bump") + ImagePart(d.Bump.Flags, d.Bump.FileName, bump, valueNames, 5) +  //
           ", " + Key("procType") + std::to_string(d.ProcType) +                                //
           ", " + Key("thumbnailCrc32") + std::to_string(ThumbnailCrc32(material)) + "}";
}
