#include "hostsim/SessionRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::string Number(double v)
{
    if (!std::isfinite(v))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Names are 8-bit ANSI text; bytes above 127 are written as the Latin-1
// characters of the same code so the file stays valid JSON.
std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '"' || *p == '\\') {
            out += '\\';
            out += static_cast<char>(*p);
        } else if (*p < 0x20 || *p >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", *p);
            out += escaped;
        } else {
            out += static_cast<char>(*p);
        }
    }
    return out + "\"";
}

std::string Hex(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return "\"" + out + "\"";
}

std::string Terminated(const char (&buffer)[tsxFILENAME_BUFFER])
{
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

std::string MaterialJson(const HsimMaterial& m, const std::string& indent)
{
    const std::string i = indent + "  ";
    std::string s = "{\n";
    s += i + "\"shadingType\": " + std::to_string(m.ShadingType) + ",\n";
    s += i + "\"facetingType\": " + std::to_string(m.FacetingType) + ",\n";
    s += i + "\"autofacetAngle\": " + std::to_string(m.AutofacetAngle) + ",\n";
    s += i + "\"color\": [" + std::to_string(m.Color[0]) + ", " + std::to_string(m.Color[1]) + ", " +
         std::to_string(m.Color[2]) + ", " + std::to_string(m.Color[3]) + "],\n";
    s += i + "\"ior\": " + Number(m.Ior) + ",\n";
    s += i + "\"ambience\": " + Number(m.Surface.Ambience) + ",\n";
    s += i + "\"shininess\": " + Number(m.Surface.Shininess) + ",\n";
    s += i + "\"roughness\": " + Number(m.Surface.Roughness) + ",\n";
    s += i + "\"texture\": {\"file\": " + Quoted(Terminated(m.TextureFile).c_str()) +
         ", \"flags\": " + std::to_string(m.Texture.Flags) + ", \"value1\": " + Number(m.Texture.Value1) +
         ", \"value2\": " + Number(m.Texture.Value2) + ", \"uRepeats\": " + Number(m.Texture.URepeats) +
         ", \"vRepeats\": " + Number(m.Texture.VRepeats) + "},\n";
    s += i + "\"bump\": {\"file\": " + Quoted(Terminated(m.BumpFile).c_str()) + ", \"flags\": " +
         std::to_string(m.Bump.Flags) + ", \"value1\": " + Number(m.Bump.Value1) + ", \"value2\": " +
         Number(m.Bump.Value2) + ", \"uRepeats\": " + Number(m.Bump.URepeats) + ", \"vRepeats\": " +
         Number(m.Bump.VRepeats) + ", \"amplitude\": " + Number(m.Bump.Amplitude) + "},\n";
    s += i + "\"environment\": {\"file\": " + Quoted(Terminated(m.EnvrFile).c_str()) +
         ", \"flags\": " + std::to_string(m.EnvrFlags) + "},\n";
    s += i + "\"textureType\": " + std::to_string(m.TextureType) + ",\n";
    s += i + "\"procTexture\": {\"type\": " + std::to_string(m.Proc.Type) +
         ", \"data\": " + Hex(m.Proc.Data, sizeof m.Proc.Data) + "}\n";
    return s + indent + "}";
}

}  // namespace

TSessionRecord ReadSessionRecord()
{
    TSessionRecord record;
    tsxMATERIAL active = hsim_GetActive();
    record.HasActive = active != 0 && hsim_ReadMaterial(active, &record.Active);
    std::vector<tsxMATERIAL> handles(static_cast<size_t>(hsim_MaterialHandles(nullptr, 0)));
    handles.resize(static_cast<size_t>(hsim_MaterialHandles(handles.data(), static_cast<int>(handles.size()))));
    for (tsxMATERIAL handle : handles) {
        HsimMaterial m;
        if (handle != active && hsim_ReadMaterial(handle, &m))
            record.Live.emplace_back(handle, m);
    }
    std::map<std::string, size_t> position;
    for (int i = 0; i < hsim_LogSize(); ++i) {
        std::string name = hsim_LogEntry(i);
        auto [it, added] = position.emplace(name, record.Calls.size());
        if (added)
            record.Calls.emplace_back(name, 0);
        ++record.Calls[it->second].second;
    }
    return record;
}

std::string SessionRecordJson(const TSessionRecord& record)
{
    std::string s = "{\n  \"hasActiveMaterial\": ";
    s += record.HasActive ? "true" : "false";
    s += ",\n  \"activeMaterial\": " + (record.HasActive ? MaterialJson(record.Active, "  ") : "null") + ",\n";
    s += "  \"liveMaterialCount\": " + std::to_string(record.Live.size()) + ",\n  \"liveMaterials\": [";
    for (size_t i = 0; i < record.Live.size(); ++i) {
        s += i ? ",\n" : "\n";
        s += "    {\"handle\": " + std::to_string(record.Live[i].first) +
             ", \"material\": " + MaterialJson(record.Live[i].second, "    ") + "}";
    }
    s += record.Live.empty() ? "],\n" : "\n  ],\n";
    s += "  \"calls\": [";
    for (size_t i = 0; i < record.Calls.size(); ++i) {
        s += i ? ",\n" : "\n";
        s += "    {\"name\": " + Quoted(record.Calls[i].first.c_str()) +
             ", \"count\": " + std::to_string(record.Calls[i].second) + "}";
    }
    s += record.Calls.empty() ? "]\n" : "\n  ]\n";
    return s + "}\n";
}

bool WriteSessionRecord(const std::string& path, const TSessionRecord& record)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string text = SessionRecordJson(record);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}
