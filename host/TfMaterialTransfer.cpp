// TTfMaterial's exchanges with the flat record and its image assignments.
#include "host/TfMaterial.h"

#include "host/ImageFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A host type and the letter the record stores for it.
struct TTypeLetter {
    int Type;
    char Letter;
};
const TTypeLetter ShadingLetters[] = {{tsxSHADE_FLAT, 'f'}, {tsxSHADE_PHONG, 'p'}, {tsxSHADE_METAL, 'm'}};
const TTypeLetter FacetingLetters[] = {{tsxFACET_FACETED, 'f'}, {tsxFACET_AUTO, 'a'}, {tsxFACET_SMOOTH, 's'}};

template <size_t N>
char LetterOf(int type, const TTypeLetter (&letters)[N], char unchanged)
{
    for (const TTypeLetter& l : letters)
        if (l.Type == type)
            return l.Letter;
    return unchanged;
}

// 0 for a letter the host has no type for.
template <size_t N>
int TypeOf(char letter, const TTypeLetter (&letters)[N])
{
    for (const TTypeLetter& l : letters)
        if (l.Letter == letter)
            return l.Type;
    return 0;
}

// A field that a procedural group and its record share: where it sits in
// each. A colour is a packed colour in the group and four floats in the
// record; every other field has the same bytes in both.
struct TProcField {
    size_t InGroup, InRecord, Size;
    bool Color;
};

#define QM_PROC_FIELD(Group, Record, name)                                          \
    TProcField{offsetof(Group, name), offsetof(Record, name), sizeof(Group::name), \
               sizeof(Group::name) != sizeof(Record::name)}

// Each list in the record's order; both directions of the transfer read it.
const TProcField GraniteFields[] = {
#define QM_FIELD(name) QM_PROC_FIELD(TTfGraniteProps, TTfGraniteData, name)
    QM_FIELD(Color1), QM_FIELD(Color2), QM_FIELD(Color3), QM_FIELD(Color4), QM_FIELD(Value1), QM_FIELD(Value2),
    QM_FIELD(Value3), QM_FIELD(Value4), QM_FIELD(Value5), QM_FIELD(Vector), QM_FIELD(Seed),
#undef QM_FIELD
};
const TProcField MarbleFields[] = {
#define QM_FIELD(name) QM_PROC_FIELD(TTfMarbleProps, TTfMarbleData, name)
    QM_FIELD(Color1), QM_FIELD(Color2), QM_FIELD(Value1), QM_FIELD(Vector), QM_FIELD(Word1), QM_FIELD(Word2),
    QM_FIELD(Seed),
#undef QM_FIELD
};
const TProcField WoodFields[] = {
#define QM_FIELD(name) QM_PROC_FIELD(TTfWoodProps, TTfWoodData, name)
    QM_FIELD(Color1), QM_FIELD(Color2), QM_FIELD(Value1), QM_FIELD(Value2), QM_FIELD(Value3), QM_FIELD(Value4),
    QM_FIELD(Value5), QM_FIELD(Value6), QM_FIELD(Value7), QM_FIELD(Vector), QM_FIELD(Word1), QM_FIELD(Seed),
#undef QM_FIELD
};
#undef QM_PROC_FIELD

// One field from one side to the other, as bytes: both sides are packed, so
// their fields sit unaligned.
void CopyField(const TProcField& field, const uint8_t* from, uint8_t* to, bool toRecord)
{
    if (!field.Color) {
        std::memcpy(to, from, field.Size);
        return;
    }
    uint32_t color;
    float floats[4];
    if (toRecord) {
        std::memcpy(&color, from, sizeof color);
        ColorToFloats(color, floats);
        std::memcpy(to, floats, sizeof floats);
    } else {
        std::memcpy(floats, from, sizeof floats);
        color = FloatsToColor(floats[0], floats[1], floats[2], floats[3]);
        std::memcpy(to, &color, sizeof color);
    }
}

template <class TGroup, class TRecord, size_t N>
void GroupToRecord(const TGroup& group, TRecord& record, const TProcField (&fields)[N])
{
    for (const TProcField& f : fields)
        CopyField(f, reinterpret_cast<const uint8_t*>(&group) + f.InGroup, reinterpret_cast<uint8_t*>(&record) + f.InRecord,
                  true);
}

template <class TGroup, class TRecord, size_t N>
void RecordToGroup(const TRecord& record, TGroup& group, const TProcField (&fields)[N])
{
    for (const TProcField& f : fields)
        CopyField(f, reinterpret_cast<const uint8_t*>(&record) + f.InRecord, reinterpret_cast<uint8_t*>(&group) + f.InGroup,
                  false);
}

}  // namespace

// Simple values come from the host; structured ones from the cached groups,
// which hold the host's values of the last SetHandle plus later assignments.
void TTfMaterial::GetData(TTfMaterialData& data)
{
    data.Shading = LetterOf(GetShadingType(), ShadingLetters, data.Shading);
    data.Faceting = LetterOf(GetFacetingType(), FacetingLetters, data.Faceting);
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
        GroupToRecord(FGraniteProps, data.Proc.Granite, GraniteFields);
        break;
    case tsxTEXTURE_MARBLE:
        data.ProcType = tsxTEXTURE_MARBLE;
        GroupToRecord(FMarbleProps, data.Proc.Marble, MarbleFields);
        break;
    case tsxTEXTURE_WOOD:
        data.ProcType = tsxTEXTURE_WOOD;
        GroupToRecord(FWoodProps, data.Proc.Wood, WoodFields);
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

    if (int type = TypeOf(data.Shading, ShadingLetters))
        SetShadingType(type);
    if (int type = TypeOf(data.Faceting, FacetingLetters))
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
        RecordToGroup(data.Proc.Granite, FGraniteProps, GraniteFields);
        break;
    case tsxTEXTURE_MARBLE:
        SetTextureType(tsxTEXTURE_MARBLE);
        RecordToGroup(data.Proc.Marble, FMarbleProps, MarbleFields);
        break;
    case tsxTEXTURE_WOOD:
        SetTextureType(tsxTEXTURE_WOOD);
        RecordToGroup(data.Proc.Wood, FWoodProps, WoodFields);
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
