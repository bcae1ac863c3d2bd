// TTfMaterial's exchanges with the flat record and its image assignments.
#include "host/TfMaterial.h"

#include "host/ImageFiles.h"

#include <cstring>

namespace {

char ShadingChar(int type, char unchanged)
{
    switch (type) {
    case tsxSHADE_FLAT: return 'f';
    case tsxSHADE_PHONG: return 'p';
    case tsxSHADE_METAL: return 'm';
    default: return unchanged;
    }
}

char FacetingChar(int type, char unchanged)
{
    switch (type) {
    case tsxFACET_FACETED: return 'f';
    case tsxFACET_AUTO: return 'a';
    case tsxFACET_SMOOTH: return 's';
    default: return unchanged;
    }
}

int ShadingType(char c)
{
    switch (c) {
    case 'f': return tsxSHADE_FLAT;
    case 'm': return tsxSHADE_METAL;
    case 'p': return tsxSHADE_PHONG;
    default: return 0;
    }
}

int FacetingType(char c)
{
    switch (c) {
    case 'a': return tsxFACET_AUTO;
    case 'f': return tsxFACET_FACETED;
    case 's': return tsxFACET_SMOOTH;
    default: return 0;
    }
}

// Takes the colour's bytes: colours sit unaligned inside the packed record.
uint32_t ToColor(const void* packedColor)
{
    float c[4];
    std::memcpy(c, packedColor, sizeof c);
    return FloatsToColor(c[0], c[1], c[2], c[3]);
}

void GraniteToRecord(const TTfGraniteProps& g, TTfGraniteData& d)
{
    ColorToFloats(g.Color1, d.Color1);
    ColorToFloats(g.Color2, d.Color2);
    ColorToFloats(g.Color3, d.Color3);
    ColorToFloats(g.Color4, d.Color4);
    d.Value1 = g.Value1;
    d.Value2 = g.Value2;
    d.Value3 = g.Value3;
    d.Value4 = g.Value4;
    d.Value5 = g.Value5;
    d.Vector = g.Vector;
    d.Seed = g.Seed;
}

void RecordToGranite(const TTfGraniteData& d, TTfGraniteProps& g)
{
    g.Color1 = ToColor(&d.Color1);
    g.Color2 = ToColor(&d.Color2);
    g.Color3 = ToColor(&d.Color3);
    g.Color4 = ToColor(&d.Color4);
    g.Value1 = d.Value1;
    g.Value2 = d.Value2;
    g.Value3 = d.Value3;
    g.Value4 = d.Value4;
    g.Value5 = d.Value5;
    g.Vector = d.Vector;
    g.Seed = d.Seed;
}

void MarbleToRecord(const TTfMarbleProps& m, TTfMarbleData& d)
{
    ColorToFloats(m.Color1, d.Color1);
    ColorToFloats(m.Color2, d.Color2);
    d.Value1 = m.Value1;
    d.Vector = m.Vector;
    d.Word1 = m.Word1;
    d.Word2 = m.Word2;
    d.Seed = m.Seed;
}

void RecordToMarble(const TTfMarbleData& d, TTfMarbleProps& m)
{
    m.Color1 = ToColor(&d.Color1);
    m.Color2 = ToColor(&d.Color2);
    m.Value1 = d.Value1;
    m.Vector = d.Vector;
    m.Word1 = d.Word1;
    m.Word2 = d.Word2;
    m.Seed = d.Seed;
}

void WoodToRecord(const TTfWoodProps& w, TTfWoodData& d)
{
    ColorToFloats(w.Color1, d.Color1);
    ColorToFloats(w.Color2, d.Color2);
    d.Value1 = w.Value1;
    d.Value2 = w.Value2;
    d.Value3 = w.Value3;
    d.Value4 = w.Value4;
    d.Value5 = w.Value5;
    d.Value6 = w.Value6;
    d.Value7 = w.Value7;
    d.Vector = w.Vector;
    d.Word1 = w.Word1;
    d.Seed = w.Seed;
}

void RecordToWood(const TTfWoodData& d, TTfWoodProps& w)
{
    w.Color1 = ToColor(&d.Color1);
    w.Color2 = ToColor(&d.Color2);
    w.Value1 = d.Value1;
    w.Value2 = d.Value2;
    w.Value3 = d.Value3;
    w.Value4 = d.Value4;
    w.Value5 = d.Value5;
    w.Value6 = d.Value6;
    w.Value7 = d.Value7;
    w.Vector = d.Vector;
    w.Word1 = d.Word1;
    w.Seed = d.Seed;
}

}  // namespace

// Simple values come from the host; structured ones from the cached groups,
// which hold the host's values of the last SetHandle plus later assignments.
void TTfMaterial::GetData(TTfMaterialData& data)
{
    data.Shading = ShadingChar(GetShadingType(), data.Shading);
    data.Faceting = FacetingChar(GetFacetingType(), data.Faceting);
    data.AutofacetAngle = static_cast<uint8_t>(GetAutofacetAngle());
    ColorToFloats(GetColor(), data.Color);
    data.Ambience = FSurfaceProps.Ambience;
    data.Shininess = FSurfaceProps.Shininess;
    data.Roughness = FSurfaceProps.Roughness;
    data.Ior = GetIor();

    data.Texture.Value1 = FTextureProps.Value1;
    data.Texture.Value2 = FTextureProps.Value2;
    data.Texture.URepeats = FTextureProps.URepeats;
    data.Texture.VRepeats = FTextureProps.VRepeats;
    data.Texture.Flags = static_cast<uint8_t>(FTextureProps.Flags);
    data.Texture.FileName.clear();
    if (data.Texture.Flags & 2)
        data.Texture.FileName = GetTextureFilename();

    data.Bump.Flags = static_cast<uint8_t>(FBumpProps.Flags);
    data.Bump.FileName.clear();
    if (data.Bump.Flags != 0)
        data.Bump.FileName = GetBumpFilename();
    data.Bump.Value1 = FBumpProps.Value1;
    data.Bump.Value2 = FBumpProps.Value2;
    data.Bump.URepeats = FBumpProps.URepeats;
    data.Bump.VRepeats = FBumpProps.VRepeats;
    data.Bump.Amplitude = FBumpProps.Amplitude;

    data.Environ.Flags = static_cast<uint8_t>(GetEnvrFlags());
    data.Environ.FileName.clear();
    if (data.Environ.Flags != 0)
        data.Environ.FileName = GetEnvrFilename();

    data.ProcType = 0;
    switch (GetTextureType()) {
    case tsxTEXTURE_GRANITE:
        data.ProcType = tsxTEXTURE_GRANITE;
        GraniteToRecord(FGraniteProps, data.Proc.Granite);
        break;
    case tsxTEXTURE_MARBLE:
        data.ProcType = tsxTEXTURE_MARBLE;
        MarbleToRecord(FMarbleProps, data.Proc.Marble);
        break;
    case tsxTEXTURE_WOOD:
        data.ProcType = tsxTEXTURE_WOOD;
        WoodToRecord(FWoodProps, data.Proc.Wood);
        break;
    }
}

// Simple values go to the host at once; structured ones into the groups, which
// the caller's following Activate writes. The three image names are resolved
// before anything is written, so a resolution that raises (the missing-image
// handler may) leaves the material untouched rather than half applied. The
// whole record is copied first: the handler's dialogs let the user change the
// library meanwhile, and the caller's record may be freed by the time they end.
void TTfMaterial::SetData(const TTfMaterialData& record)
{
    const TTfMaterialData data = record;
    std::string texture = data.Texture.FileName;
    std::string bump = data.Bump.FileName;
    std::string environment = data.Environ.FileName;
    const bool textureFound = ResolveImageFile(texture);
    const bool bumpFound = ResolveImageFile(bump);
    const bool environFound = ResolveImageFile(environment);

    if (int type = ShadingType(data.Shading))
        SetShadingType(type);
    if (int type = FacetingType(data.Faceting))
        SetFacetingType(type);
    SetAutofacetAngle(data.AutofacetAngle);
    SetColor(FloatsToColor(data.Color[0], data.Color[1], data.Color[2], data.Color[3]));
    FSurfaceProps.Ambience = data.Ambience;
    FSurfaceProps.Shininess = data.Shininess;
    FSurfaceProps.Roughness = data.Roughness;
    SetIor(data.Ior);
    SetTextureType(tsxTEXTURE_NONE);

    if (textureFound) {
        SetTextureFilename(texture);
        FTextureProps.Flags = data.Texture.Flags;
        FTextureProps.Value1 = data.Texture.Value1;
        FTextureProps.Value2 = data.Texture.Value2;
        FTextureProps.URepeats = data.Texture.URepeats;
        FTextureProps.VRepeats = data.Texture.VRepeats;
    } else {
        SetTextureFilename("");
    }

    // The record's bump flags go with the image, so that a bump applied to a
    // material whose bump was off is in use and is read back by GetData.
    if (bumpFound) {
        SetBumpFilename(bump);
        FBumpProps.Flags = data.Bump.Flags;
        FBumpProps.Value1 = data.Bump.Value1;
        FBumpProps.Value2 = data.Bump.Value2;
        FBumpProps.URepeats = data.Bump.URepeats;
        FBumpProps.VRepeats = data.Bump.VRepeats;
        FBumpProps.Amplitude = data.Bump.Amplitude;
    } else {
        SetBumpFilename("");
    }

    SetEnvrFlags(0);
    if (environFound) {
        SetEnvrFlags(data.Environ.Flags);
        SetEnvrFilename(environment);
    } else {
        SetEnvrFilename("");
    }

    switch (data.ProcType) {
    case tsxTEXTURE_GRANITE:
        SetTextureType(tsxTEXTURE_GRANITE);
        RecordToGranite(data.Proc.Granite, FGraniteProps);
        break;
    case tsxTEXTURE_MARBLE:
        SetTextureType(tsxTEXTURE_MARBLE);
        RecordToMarble(data.Proc.Marble, FMarbleProps);
        break;
    case tsxTEXTURE_WOOD:
        SetTextureType(tsxTEXTURE_WOOD);
        RecordToWood(data.Proc.Wood, FWoodProps);
        break;
    }
}

void TTfMaterial::AssignTextureFile(const std::string& name)
{
    std::string resolved = name;
    if (!ResolveImageFile(resolved))
        return;
    FTextureProps.Flags = 2;
    SetTextureFilename(resolved);
}

// Switches the bump image on (flags 2, as for the texture), so that the image
// is in use and GetData reads it back.
void TTfMaterial::AssignBumpFile(const std::string& name)
{
    std::string resolved = name;
    if (!ResolveImageFile(resolved))
        return;
    FBumpProps.Flags = 2;
    SetBumpFilename(resolved);
}

// The environment flags stay: beyond 0 (no map) their values are the host's own.
void TTfMaterial::AssignEnvrFile(const std::string& name)
{
    std::string resolved = name;
    if (!ResolveImageFile(resolved))
        return;
    SetEnvrFilename(resolved);
}
