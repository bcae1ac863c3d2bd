// The control interface of the host stand-in: exported by tsxapi.dll beside the
// host functions, used by the host application and by tests, never imported by
// the module. Also the portable model's own view of a material.
#pragma once
#include "host/TsxApi.h"

extern "C" {

// Every property the host keeps for one material.
struct HsimMaterial {
    int ShadingType;
    int FacetingType;
    int AutofacetAngle;
    uint8_t Color[4];  // red, green, blue, transparency
    float Ior;
    tsxSURFACEPROPS Surface;
    tsxTEXTUREPROPS Texture;
    tsxBUMPPROPS Bump;
    int TextureType;
    tsxPROCTEXTURE Proc;
    char TextureFile[tsxFILENAME_BUFFER];
    char BumpFile[tsxFILENAME_BUFFER];
    char EnvrFile[tsxFILENAME_BUFFER];
    int EnvrFlags;
};

// Called after every change of the active material (the preview repaints).
typedef void (*HsimChangeListener)(void* context);

void hsim_Reset();                                   // no materials, no active one, empty log
void hsim_DefaultMaterial(HsimMaterial* material);   // what tsxMaterialCreate gives
void hsim_SetMainViewHwnd(void* hwnd);
void hsim_SetScene(void* scene);
tsxMATERIAL hsim_MakeActive(const HsimMaterial* material);  // the host now has this active material
void hsim_ClearActive();                                    // the host has no active material
int hsim_ReadMaterial(tsxMATERIAL handle, HsimMaterial* material);         // 1 when it exists
int hsim_WriteMaterial(tsxMATERIAL handle, const HsimMaterial* material);  // 1 when it exists
int hsim_LiveMaterials();  // materials created through the host functions and not destroyed
int hsim_CallCount(const char* function);
int hsim_LogSize();
const char* hsim_LogEntry(int index);  // function name of the index-th logged call
void hsim_ClearLog();
// The next `count` calls of `function` ("*" for every host function) raise a
// fault: an access violation on Windows, a C++ exception in native builds.
void hsim_FailCalls(const char* function, int count);
void hsim_SetChangeListener(HsimChangeListener listener, void* context);
// The active material's handle (0 when none), without a logged host call.
tsxMATERIAL hsim_GetActive();
// Handles of every existing material, the active one included, in handle
// order; writes at most `capacity` and returns how many exist.
int hsim_MaterialHandles(tsxMATERIAL* handles, int capacity);
// The name the latest call of tsxMaterialSetTextureFilename, ...Bump... or
// ...Envr... passed: null, an empty text or a text, or that it was never called.
enum { HSIM_NAME_NOT_CALLED = -1, HSIM_NAME_NULL = 0, HSIM_NAME_EMPTY = 1, HSIM_NAME_TEXT = 2 };
int hsim_LastNameArgument(const char* function);

}  // extern "C"
