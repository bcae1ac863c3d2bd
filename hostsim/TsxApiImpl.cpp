// The host functions over the stand-in's material model, and its control
// interface. Built into tsxapi.dll, and natively into a static library that
// native tests link.
#include "hostsim/HostModel.h"

#include <cstring>

namespace {

// Logs the call and raises the injected fault when one is due.
void Enter(const char* function)
{
    if (HostModel().EnterCall(function))
        RaiseHostFault(function);
}

HsimMaterial* Find(tsxMATERIAL handle)
{
    return HostModel().Find(handle);
}

// A change of a material; when it is the active one the preview must follow.
void Changed(tsxMATERIAL handle)
{
    if (handle != 0 && handle == HostModel().ActiveHandle())
        HostModel().NotifyActiveChanged();
}

void CopyName(char* target, const char* name)
{
    std::memset(target, 0, tsxFILENAME_BUFFER);
    if (name)
        std::strncpy(target, name, tsxFILENAME_BUFFER - 1);
}

void GetName(const char* source, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, source, static_cast<size_t>(size) - 1);
    buffer[size - 1] = 0;
}

template <typename Field, typename Value>
void SetField(tsxMATERIAL handle, Field HsimMaterial::*field, Value value)
{
    if (HsimMaterial* m = Find(handle)) {
        m->*field = value;
        Changed(handle);
    }
}

template <typename Field>
Field GetField(tsxMATERIAL handle, Field HsimMaterial::*field)
{
    HsimMaterial* m = Find(handle);
    return m ? m->*field : Field{};
}

}  // namespace

#define ENTER() Enter(__func__)

extern "C" {

void* tsxGetMainViewHwnd() { ENTER(); return HostModel().MainViewHwnd; }
void* tsxGetScene() { ENTER(); return HostModel().Scene; }

void tsxMaterialCreate(tsxMATERIAL* material)
{
    ENTER();
    if (material)
        *material = HostModel().Create(THostModel::DefaultMaterial());
}

void tsxMaterialCreateCopyActive(tsxMATERIAL* material)
{
    ENTER();
    if (!material)
        return;
    HsimMaterial* active = Find(HostModel().ActiveHandle());
    *material = HostModel().Create(active ? *active : THostModel::DefaultMaterial());
}

void tsxMaterialCopyActive(tsxMATERIAL material)
{
    ENTER();
    HsimMaterial* active = Find(HostModel().ActiveHandle());
    HsimMaterial* target = Find(material);
    if (active && target && active != target)
        *target = *active;
}

void tsxMaterialDestroy(tsxMATERIAL material) { ENTER(); HostModel().Destroy(material); }
tsxMATERIAL tsxMaterialGetActive() { ENTER(); return HostModel().ActiveHandle(); }

void tsxMaterialSetActive(tsxMATERIAL material)
{
    ENTER();
    if (HsimMaterial* m = Find(material))
        HostModel().SetActive(HsimMaterial(*m));
}

int tsxMaterialGetShadingType(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::ShadingType); }
void tsxMaterialSetShadingType(tsxMATERIAL m, int v) { ENTER(); SetField(m, &HsimMaterial::ShadingType, v); }
int tsxMaterialGetFacetingType(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::FacetingType); }
void tsxMaterialSetFacetingType(tsxMATERIAL m, int v) { ENTER(); SetField(m, &HsimMaterial::FacetingType, v); }
int tsxMaterialGetAutofacetAngle(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::AutofacetAngle); }
void tsxMaterialSetAutofacetAngle(tsxMATERIAL m, int v) { ENTER(); SetField(m, &HsimMaterial::AutofacetAngle, v); }
float tsxMaterialGetIor(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::Ior); }
void tsxMaterialSetIor(tsxMATERIAL m, float v) { ENTER(); SetField(m, &HsimMaterial::Ior, v); }
int tsxMaterialGetTextureType(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::TextureType); }
void tsxMaterialSetTextureType(tsxMATERIAL m, int v) { ENTER(); SetField(m, &HsimMaterial::TextureType, v); }
int tsxMaterialGetEnvrFlags(tsxMATERIAL m) { ENTER(); return GetField(m, &HsimMaterial::EnvrFlags); }
void tsxMaterialSetEnvrFlags(tsxMATERIAL m, int v) { ENTER(); SetField(m, &HsimMaterial::EnvrFlags, v); }

void tsxMaterialGetColor(tsxMATERIAL material, uint8_t* rgba)
{
    ENTER();
    if (HsimMaterial* m = Find(material); m && rgba)
        std::memcpy(rgba, m->Color, 4);
}

void tsxMaterialSetColor(tsxMATERIAL material, const uint8_t* rgba)
{
    ENTER();
    if (HsimMaterial* m = Find(material); m && rgba) {
        std::memcpy(m->Color, rgba, 4);
        Changed(material);
    }
}

void tsxMaterialGetSurfaceProps(tsxMATERIAL m, tsxSURFACEPROPS* p) { ENTER(); if (p && Find(m)) *p = Find(m)->Surface; }
void tsxMaterialSetSurfaceProps(tsxMATERIAL m, const tsxSURFACEPROPS* p) { ENTER(); if (p) SetField(m, &HsimMaterial::Surface, *p); }
void tsxMaterialGetTextureProps(tsxMATERIAL m, tsxTEXTUREPROPS* p) { ENTER(); if (p && Find(m)) *p = Find(m)->Texture; }
void tsxMaterialSetTextureProps(tsxMATERIAL m, const tsxTEXTUREPROPS* p) { ENTER(); if (p) SetField(m, &HsimMaterial::Texture, *p); }
void tsxMaterialGetBumpProps(tsxMATERIAL m, tsxBUMPPROPS* p) { ENTER(); if (p && Find(m)) *p = Find(m)->Bump; }
void tsxMaterialSetBumpProps(tsxMATERIAL m, const tsxBUMPPROPS* p) { ENTER(); if (p) SetField(m, &HsimMaterial::Bump, *p); }
void tsxMaterialGetProcTexture(tsxMATERIAL m, tsxPROCTEXTURE* p) { ENTER(); if (p && Find(m)) *p = Find(m)->Proc; }
void tsxMaterialSetProcTexture(tsxMATERIAL m, const tsxPROCTEXTURE* p) { ENTER(); if (p) SetField(m, &HsimMaterial::Proc, *p); }

void tsxMaterialGetTextureFilename(tsxMATERIAL m, char* b, int n) { ENTER(); if (Find(m)) GetName(Find(m)->TextureFile, b, n); }
void tsxMaterialGetBumpFilename(tsxMATERIAL m, char* b, int n) { ENTER(); if (Find(m)) GetName(Find(m)->BumpFile, b, n); }
void tsxMaterialGetEnvrFilename(tsxMATERIAL m, char* b, int n) { ENTER(); if (Find(m)) GetName(Find(m)->EnvrFile, b, n); }

void tsxMaterialSetTextureFilename(tsxMATERIAL m, const char* name)
{
    ENTER();
    HostModel().NoteNameArgument(__func__, name);
    if (HsimMaterial* p = Find(m)) { CopyName(p->TextureFile, name); Changed(m); }
}

void tsxMaterialSetBumpFilename(tsxMATERIAL m, const char* name)
{
    ENTER();
    HostModel().NoteNameArgument(__func__, name);
    if (HsimMaterial* p = Find(m)) { CopyName(p->BumpFile, name); Changed(m); }
}

void tsxMaterialSetEnvrFilename(tsxMATERIAL m, const char* name)
{
    ENTER();
    HostModel().NoteNameArgument(__func__, name);
    if (HsimMaterial* p = Find(m)) { CopyName(p->EnvrFile, name); Changed(m); }
}

// Control interface.

void hsim_Reset() { HostModel().Reset(); }
void hsim_DefaultMaterial(HsimMaterial* material) { if (material) *material = THostModel::DefaultMaterial(); }
void hsim_SetMainViewHwnd(void* hwnd) { HostModel().MainViewHwnd = hwnd; }
void hsim_SetScene(void* scene) { HostModel().Scene = scene; }

tsxMATERIAL hsim_MakeActive(const HsimMaterial* material)
{
    HostModel().SetActive(material ? *material : THostModel::DefaultMaterial());
    return HostModel().ActiveHandle();
}

void hsim_ClearActive() { HostModel().ClearActive(); }

int hsim_ReadMaterial(tsxMATERIAL handle, HsimMaterial* material)
{
    HsimMaterial* m = Find(handle);
    if (!m || !material)
        return 0;
    *material = *m;
    return 1;
}

int hsim_WriteMaterial(tsxMATERIAL handle, const HsimMaterial* material)
{
    HsimMaterial* m = Find(handle);
    if (!m || !material)
        return 0;
    *m = *material;
    Changed(handle);
    return 1;
}

int hsim_LiveMaterials() { return HostModel().LiveMaterials(); }
int hsim_CallCount(const char* function) { return function ? HostModel().CallCount(function) : 0; }
int hsim_LogSize() { return static_cast<int>(HostModel().Log().size()); }

const char* hsim_LogEntry(int index)
{
    const auto& log = HostModel().Log();
    return index >= 0 && index < static_cast<int>(log.size()) ? log[index].c_str() : "";
}

void hsim_ClearLog() { HostModel().ClearLog(); }
void hsim_FailCalls(const char* function, int count) { if (function) HostModel().FailCalls(function, count); }

void hsim_SetChangeListener(HsimChangeListener listener, void* context)
{
    HostModel().Listener = listener;
    HostModel().ListenerContext = context;
}

tsxMATERIAL hsim_GetActive() { return HostModel().ActiveHandle(); }
int hsim_LastNameArgument(const char* function) { return function ? HostModel().LastNameArgument(function) : HSIM_NAME_NOT_CALLED; }

int hsim_MaterialHandles(tsxMATERIAL* handles, int capacity)
{
    std::vector<tsxMATERIAL> all = HostModel().Handles();
    for (int i = 0; handles && i < capacity && i < static_cast<int>(all.size()); ++i)
        handles[i] = all[static_cast<size_t>(i)];
    return static_cast<int>(all.size());
}

}  // extern "C"
