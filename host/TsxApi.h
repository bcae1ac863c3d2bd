// The host's extension interface (tsxapi.dll): the functions the module imports,
// C calling convention. The property records have the byte layout the host
// reads and writes through the given addresses.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" {

// Declares the C interface through which materials are created, read, changed and made active,
// addressed by a 32-bit handle. Simple properties such as the shading type travel by value, while
// the structured groups travel as packed records behind pointers. TTfPropertyGroups.h checks its
// own structs against these layouts, so a field moved here must move there too.
typedef uint32_t tsxMATERIAL;  // opaque material handle, 0 = none

#pragma pack(push, 1)
struct tsxSURFACEPROPS {
    float Ambience;
    float Shininess;
    float Roughness;
};

// Four floats put Flags at byte 16, and the two padding bytes round the record up to 20.
struct tsxTEXTUREPROPS {
    float Value1;
    float Value2;
    float URepeats;
    float VRepeats;
    uint16_t Flags;
    uint16_t Padding;
};

// Amplitude pushes Flags to byte 20 (5 * 4), so this record can't stand in for the texture one
// although the first four fields agree.
struct tsxBUMPPROPS {
    float Value1;
    float Value2;
    float URepeats;
    float VRepeats;
    float Amplitude;
    uint16_t Flags;
    uint16_t Padding;
};

// Room for the largest procedural group: wood takes 54 bytes, granite 50 and marble 34.
enum { tsxPROCTEXTURE_DATA_SIZE = 56 };
// Type tells which group's layout Data holds; with Type 2, for instance, its first 34 bytes are a
// marble group.
struct tsxPROCTEXTURE {
    int16_t Type;  // 0 none, 1 granite, 2 marble, 3 wood
    uint16_t Padding;
    uint8_t Data[tsxPROCTEXTURE_DATA_SIZE];
};
#pragma pack(pop)

static_assert(sizeof(tsxSURFACEPROPS) == 12);
static_assert(sizeof(tsxTEXTUREPROPS) == 20 && offsetof(tsxTEXTUREPROPS, Flags) == 16);
static_assert(sizeof(tsxBUMPPROPS) == 24 && offsetof(tsxBUMPPROPS, Flags) == 20);
static_assert(sizeof(tsxPROCTEXTURE) == 60 && offsetof(tsxPROCTEXTURE, Data) == 4);

// These values are 1, 2 and 4, not consecutive, so a list index must be mapped to them; 0 is free
// to mean no type.
enum { tsxSHADE_FLAT = 1, tsxSHADE_PHONG = 2, tsxSHADE_METAL = 4 };
enum { tsxFACET_FACETED = 1, tsxFACET_AUTO = 2, tsxFACET_SMOOTH = 4 };
// Consecutive from 0 and equal to tsxPROCTEXTURE::Type, so these do serve directly as list
// indexes.
enum { tsxTEXTURE_NONE = 0, tsxTEXTURE_GRANITE = 1, tsxTEXTURE_MARBLE = 2, tsxTEXTURE_WOOD = 3 };
// Counts the terminating zero, leaving 255 characters for a name.
enum { tsxFILENAME_BUFFER = 256 };

void* tsxGetMainViewHwnd();
void* tsxGetScene();

// The handle comes back through the pointer; presetting it to 0 lets a caller see that none was
// written.
void tsxMaterialCreate(tsxMATERIAL* material);
void tsxMaterialCreateCopyActive(tsxMATERIAL* material);
void tsxMaterialCopyActive(tsxMATERIAL material);
void tsxMaterialDestroy(tsxMATERIAL material);
tsxMATERIAL tsxMaterialGetActive();
void tsxMaterialSetActive(tsxMATERIAL material);

int tsxMaterialGetShadingType(tsxMATERIAL material);
void tsxMaterialSetShadingType(tsxMATERIAL material, int type);
int tsxMaterialGetFacetingType(tsxMATERIAL material);
void tsxMaterialSetFacetingType(tsxMATERIAL material, int type);
int tsxMaterialGetAutofacetAngle(tsxMATERIAL material);
void tsxMaterialSetAutofacetAngle(tsxMATERIAL material, int angle);
void tsxMaterialGetColor(tsxMATERIAL material, uint8_t* rgba);
void tsxMaterialSetColor(tsxMATERIAL material, const uint8_t* rgba);
float tsxMaterialGetIor(tsxMATERIAL material);
void tsxMaterialSetIor(tsxMATERIAL material, float ior);
void tsxMaterialGetSurfaceProps(tsxMATERIAL material, tsxSURFACEPROPS* props);
void tsxMaterialSetSurfaceProps(tsxMATERIAL material, const tsxSURFACEPROPS* props);
void tsxMaterialGetTextureProps(tsxMATERIAL material, tsxTEXTUREPROPS* props);
void tsxMaterialSetTextureProps(tsxMATERIAL material, const tsxTEXTUREPROPS* props);
void tsxMaterialGetBumpProps(tsxMATERIAL material, tsxBUMPPROPS* props);
void tsxMaterialSetBumpProps(tsxMATERIAL material, const tsxBUMPPROPS* props);
int tsxMaterialGetTextureType(tsxMATERIAL material);
void tsxMaterialSetTextureType(tsxMATERIAL material, int type);
void tsxMaterialGetProcTexture(tsxMATERIAL material, tsxPROCTEXTURE* texture);
void tsxMaterialSetProcTexture(tsxMATERIAL material, const tsxPROCTEXTURE* texture);
void tsxMaterialGetTextureFilename(tsxMATERIAL material, char* buffer, int size);
void tsxMaterialGetBumpFilename(tsxMATERIAL material, char* buffer, int size);
void tsxMaterialGetEnvrFilename(tsxMATERIAL material, char* buffer, int size);
void tsxMaterialSetTextureFilename(tsxMATERIAL material, const char* name);
void tsxMaterialSetBumpFilename(tsxMATERIAL material, const char* name);
void tsxMaterialSetEnvrFilename(tsxMATERIAL material, const char* name);
int tsxMaterialGetEnvrFlags(tsxMATERIAL material);
void tsxMaterialSetEnvrFlags(tsxMATERIAL material, int flags);

}  // extern "C"
