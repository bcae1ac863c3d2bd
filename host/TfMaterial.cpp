/*
 * Wraps one host material handle. Each getter and setter makes one guarded host call on FHandle; a
 * failed getter yields zero, an empty text or an untouched buffer, and a failed setter is silent.
 * Beside the host's state the class keeps its own copies of the surface, bump, texture and
 * procedural properties. SetHandle fills these from the host, and Activate writes them back before
 * it makes the material active, so a change made only in a copy stays unknown to the host until
 * then.
 */
#include "host/TfMaterial.h"

#include "host/HostGuard.h"

#include <cstring>

namespace {

// A getter returning its value: 0 when the host call fails.
template <typename Value, typename Call>
Value GuardedGet(Call call)
{
    // The assignment runs only after the host call has returned, so a failure leaves the zero. A
    // caller cannot tell that from a real 0.
    Value value{};
    GuardedHostCall([&] { value = call(); });
    return value;
}

// A buffer getter: the host fills a scratch copy, which reaches the caller's
// buffer only when the call returned.
template <typename Target, typename Record, typename Call>
void GuardedFill(Target& target, Call call)
{
    static_assert(sizeof(Target) == sizeof(Record));
    Record scratch;
    // The scratch starts with the target's present bytes, so fields the host does not fill keep
    // their old values when the whole record is copied back.
    std::memcpy(&scratch, &target, sizeof scratch);
    if (GuardedHostCall([&] { call(&scratch); }))
        std::memcpy(static_cast<void*>(&target), &scratch, sizeof scratch);
}

template <typename Record, typename Source>
Record AsHostRecord(const Source& source)
{
    // The module's record and the host's are separate types with the same layout. The bytes are
    // copied rather than the pointer cast, and the size check stops the build if the two drift
    // apart.
    static_assert(sizeof(Source) == sizeof(Record));
    Record record;
    std::memcpy(&record, &source, sizeof record);
    return record;
}

// A name read through a 256-byte buffer; empty when the host call fails.
template <typename Call>
std::string GuardedName(Call call)
{
    char buffer[tsxFILENAME_BUFFER] = {};
    if (!GuardedHostCall([&] { call(buffer, static_cast<int>(sizeof buffer)); }))
        return {};
    // Ends the text even if the host filled the whole buffer, which limits a name to 255
    // characters. The string is built here, outside the guarded call, because a fault there would
    // skip its destructor.
    buffer[sizeof buffer - 1] = 0;
    return buffer;
}

// The host takes null, not an empty text, as "no image".
const char* HostName(const std::string& name)
{
    // The pointer belongs to `name` and is good only while that string lives unchanged; the
    // setters use it within their own call.
    return name.empty() ? nullptr : name.c_str();
}

}  // namespace

void TTfMaterial::SetHandle(tsxMATERIAL handle)
{
    // The handle must be set first, since the four reads use it. The copies are not cleared
    // beforehand: where a read fails, the values of the previous material remain. Handle 0 takes
    // the same path.
    FHandle = handle;
    ReadSurfaceProps();
    ReadBumpProps();
    ReadTextureProps();
    ReadProcTexture();
}

void TTfMaterial::CreateNew()
{
    // Stays 0 if the host fails before filling it in, and the object then holds no material.
    tsxMATERIAL handle = 0;
    GuardedHostCall([&] { tsxMaterialCreate(&handle); });
    SetHandle(handle);
}

void TTfMaterial::DestroyHandle()
{
    if (FHandle == 0)
        return;
    tsxMATERIAL handle = FHandle;
    // The handle is forgotten only when the host call returned; after a failure it is kept, so the
    // destroy can be tried again. The property copies are left as they were.
    if (GuardedHostCall([&] { tsxMaterialDestroy(handle); }))
        FHandle = 0;
}

void TTfMaterial::UseActive()
{
    // A failed call gives handle 0, which replaces the handle held before.
    SetHandle(GuardedGet<tsxMATERIAL>([] { return tsxMaterialGetActive(); }));
}

void TTfMaterial::CopyActive()
{
    // An existing material is overwritten in place and keeps its handle; without one, the host
    // creates a new material as the copy.
    if (FHandle != 0) {
        tsxMATERIAL handle = FHandle;
        GuardedHostCall([&] { tsxMaterialCopyActive(handle); });
    } else {
        tsxMATERIAL handle = 0;
        GuardedHostCall([&] { tsxMaterialCreateCopyActive(&handle); });
        FHandle = handle;
    }
    // Even with the handle unchanged, the material behind it now has other contents, so the copies
    // must be read again.
    SetHandle(FHandle);
}

void TTfMaterial::Activate()
{
    // The copies go to the host before the material becomes active. Each step is guarded on its
    // own, so a failure in one does not stop the next.
    SetSurfaceProps(FSurfaceProps);
    SetTextureProps(FTextureProps);
    SetBumpProps(FBumpProps);
    // The type comes from the host, not from a copy, and selects which procedural block is sent.
    // If the type cannot be read, it counts as 0.
    WriteProcTexture(GetTextureType());
    tsxMATERIAL handle = FHandle;
    GuardedHostCall([&] { tsxMaterialSetActive(handle); });
}

int TTfMaterial::GetShadingType()
{
    return GuardedGet<int>([this] { return tsxMaterialGetShadingType(FHandle); });
}

int TTfMaterial::GetFacetingType()
{
    return GuardedGet<int>([this] { return tsxMaterialGetFacetingType(FHandle); });
}

int TTfMaterial::GetAutofacetAngle()
{
    return GuardedGet<int>([this] { return tsxMaterialGetAutofacetAngle(FHandle); });
}

uint32_t TTfMaterial::GetColor()
{
    uint8_t rgba[4] = {};
    // A failure returns 0 even if the host had already written some of the channels. Otherwise red
    // lands in the lowest byte: 255, 128, 0, 0 becomes 0x000080FF.
    if (!GuardedHostCall([&] { tsxMaterialGetColor(FHandle, rgba); }))
        return 0;
    return PackRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
}

float TTfMaterial::GetIor()
{
    return GuardedGet<float>([this] { return tsxMaterialGetIor(FHandle); });
}

int TTfMaterial::GetTextureType()
{
    return GuardedGet<int>([this] { return tsxMaterialGetTextureType(FHandle); });
}

int TTfMaterial::GetEnvrFlags()
{
    return GuardedGet<int>([this] { return tsxMaterialGetEnvrFlags(FHandle); });
}

std::string TTfMaterial::GetTextureFilename()
{
    return GuardedName([this](char* b, int n) { tsxMaterialGetTextureFilename(FHandle, b, n); });
}

std::string TTfMaterial::GetBumpFilename()
{
    return GuardedName([this](char* b, int n) { tsxMaterialGetBumpFilename(FHandle, b, n); });
}

std::string TTfMaterial::GetEnvrFilename()
{
    return GuardedName([this](char* b, int n) { tsxMaterialGetEnvrFilename(FHandle, b, n); });
}

void TTfMaterial::GetSurfaceProps(TTfSurfaceProps& props)
{
    GuardedFill<TTfSurfaceProps, tsxSURFACEPROPS>(props, [this](tsxSURFACEPROPS* p) {
        tsxMaterialGetSurfaceProps(FHandle, p);
    });
}

void TTfMaterial::GetTextureProps(TTfTextureProps& props)
{
    GuardedFill<TTfTextureProps, tsxTEXTUREPROPS>(props, [this](tsxTEXTUREPROPS* p) {
        tsxMaterialGetTextureProps(FHandle, p);
    });
}

void TTfMaterial::GetBumpProps(TTfBumpProps& props)
{
    GuardedFill<TTfBumpProps, tsxBUMPPROPS>(props, [this](tsxBUMPPROPS* p) { tsxMaterialGetBumpProps(FHandle, p); });
}

void TTfMaterial::GetProcTexture(tsxPROCTEXTURE& texture)
{
    GuardedFill<tsxPROCTEXTURE, tsxPROCTEXTURE>(texture, [this](tsxPROCTEXTURE* p) {
        tsxMaterialGetProcTexture(FHandle, p);
    });
}

void TTfMaterial::SetShadingType(int type)
{
    GuardedHostCall([&] { tsxMaterialSetShadingType(FHandle, type); });
}

void TTfMaterial::SetFacetingType(int type)
{
    GuardedHostCall([&] { tsxMaterialSetFacetingType(FHandle, type); });
}

void TTfMaterial::SetAutofacetAngle(int angle)
{
    GuardedHostCall([&] { tsxMaterialSetAutofacetAngle(FHandle, angle); });
}

void TTfMaterial::SetColor(uint32_t color)
{
    // The reverse of GetColor: 0x000080FF is sent as 255, 128, 0, 0.
    const uint8_t rgba[4] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(color >> 24)};
    GuardedHostCall([&] { tsxMaterialSetColor(FHandle, rgba); });
}

void TTfMaterial::SetIor(float ior)
{
    GuardedHostCall([&] { tsxMaterialSetIor(FHandle, ior); });
}

void TTfMaterial::SetTextureType(int type)
{
    GuardedHostCall([&] { tsxMaterialSetTextureType(FHandle, type); });
}

void TTfMaterial::SetEnvrFlags(int flags)
{
    GuardedHostCall([&] { tsxMaterialSetEnvrFlags(FHandle, flags); });
}

void TTfMaterial::SetSurfaceProps(const TTfSurfaceProps& props)
{
    // The conversion stays outside the guarded call, which then holds nothing but the host call.
    // The host receives a pointer to this local copy, which ends with the method.
    const auto record = AsHostRecord<tsxSURFACEPROPS>(props);
    GuardedHostCall([&] { tsxMaterialSetSurfaceProps(FHandle, &record); });
}

void TTfMaterial::SetTextureProps(const TTfTextureProps& props)
{
    const auto record = AsHostRecord<tsxTEXTUREPROPS>(props);
    GuardedHostCall([&] { tsxMaterialSetTextureProps(FHandle, &record); });
}

void TTfMaterial::SetBumpProps(const TTfBumpProps& props)
{
    const auto record = AsHostRecord<tsxBUMPPROPS>(props);
    GuardedHostCall([&] { tsxMaterialSetBumpProps(FHandle, &record); });
}

void TTfMaterial::SetProcTexture(const tsxPROCTEXTURE& texture)
{
    GuardedHostCall([&] { tsxMaterialSetProcTexture(FHandle, &texture); });
}

void TTfMaterial::SetTextureFilename(const std::string& name)
{
    const char* hostName = HostName(name);
    GuardedHostCall([&] { tsxMaterialSetTextureFilename(FHandle, hostName); });
}

void TTfMaterial::SetBumpFilename(const std::string& name)
{
    const char* hostName = HostName(name);
    GuardedHostCall([&] { tsxMaterialSetBumpFilename(FHandle, hostName); });
}

void TTfMaterial::SetEnvrFilename(const std::string& name)
{
    const char* hostName = HostName(name);
    GuardedHostCall([&] { tsxMaterialSetEnvrFilename(FHandle, hostName); });
}

TTfSurfaceProps& TTfMaterial::ReadSurfaceProps()
{
    // If the host fails, the returned reference shows the values from the last successful read or
    // the last change to the copy.
    GetSurfaceProps(FSurfaceProps);
    return FSurfaceProps;
}

TTfBumpProps& TTfMaterial::ReadBumpProps()
{
    GetBumpProps(FBumpProps);
    return FBumpProps;
}

TTfTextureProps& TTfMaterial::ReadTextureProps()
{
    GetTextureProps(FTextureProps);
    return FTextureProps;
}

int TTfMaterial::ReadProcTexture()
{
    tsxPROCTEXTURE texture;
    // Zeroed first because a failed read leaves the record untouched; the method then returns type
    // 0.
    std::memset(&texture, 0, sizeof texture);
    GetProcTexture(texture);
    // Only the block of the reported type is replaced. The other two keep their earlier contents,
    // and a type without a case changes none of them.
    switch (texture.Type) {
    case tsxTEXTURE_GRANITE:
        std::memcpy(static_cast<void*>(&FGraniteProps), texture.Data, sizeof FGraniteProps);
        break;
    case tsxTEXTURE_MARBLE:
        std::memcpy(static_cast<void*>(&FMarbleProps), texture.Data, sizeof FMarbleProps);
        break;
    case tsxTEXTURE_WOOD:
        std::memcpy(static_cast<void*>(&FWoodProps), texture.Data, sizeof FWoodProps);
        break;
    }
    return texture.Type;
}

void TTfMaterial::WriteProcTexture(int type)
{
    tsxPROCTEXTURE texture;
    // Clears the data area too, so the bytes a shorter block does not cover, or the whole area for
    // a type without a case, reach the host as zeros rather than stack contents.
    std::memset(&texture, 0, sizeof texture);
    texture.Type = static_cast<int16_t>(type);
    switch (type) {
    case tsxTEXTURE_GRANITE:
        std::memcpy(texture.Data, &FGraniteProps, sizeof FGraniteProps);
        break;
    case tsxTEXTURE_MARBLE:
        std::memcpy(texture.Data, &FMarbleProps, sizeof FMarbleProps);
        break;
    case tsxTEXTURE_WOOD:
        std::memcpy(texture.Data, &FWoodProps, sizeof FWoodProps);
        break;
    }
    SetProcTexture(texture);
}
