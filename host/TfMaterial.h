// One host material: its handle, pass-through access to its simple properties
// and a cached copy of its six structured property groups, which reach the host
// at Activate. Every host call is guarded: a failing call is ignored.
#pragma once
#include "host/MaterialData.h"
#include "host/TfPropertyGroups.h"
#include "host/TsxApi.h"

#include <cstdint>
#include <string>

class TTfMaterial {
public:
    TTfMaterial() = default;  // empty: FHandle 0
    // Freeing a wrapper never destroys the host material; its owner calls DestroyHandle.
    ~TTfMaterial() = default;
    TTfMaterial(const TTfMaterial&) = delete;
    TTfMaterial& operator=(const TTfMaterial&) = delete;

    // Handle and lifetime.
    void SetHandle(tsxMATERIAL handle);  // then reads the surface, bump, texture and procedural groups
    void CreateNew();                    // a new private host material (FHandle 0 when the host fails)
    void DestroyHandle();                // FHandle 0, unless the host fails to destroy it
    bool IsValid() const { return FHandle != 0; }
    void UseActive();                    // wraps the host's active material (host-owned)
    void CopyActive();                   // copies the active material into our own (created on first use)
    void Activate();                     // writes the groups, then makes this the host's active material

    // Pass-through getters: 0 or an empty text when the host call fails.
    int GetShadingType();
    int GetFacetingType();
    int GetAutofacetAngle();
    uint32_t GetColor();  // packed colour
    float GetIor();
    int GetTextureType();
    int GetEnvrFlags();
    std::string GetTextureFilename();
    std::string GetBumpFilename();
    std::string GetEnvrFilename();
    // Buffer getters: the buffer is left as it was when the host call fails.
    void GetSurfaceProps(TTfSurfaceProps& props);
    void GetTextureProps(TTfTextureProps& props);
    void GetBumpProps(TTfBumpProps& props);
    void GetProcTexture(tsxPROCTEXTURE& texture);

    // Pass-through setters; an empty file name removes the image.
    void SetShadingType(int type);
    void SetFacetingType(int type);
    void SetAutofacetAngle(int angle);
    void SetColor(uint32_t color);
    void SetIor(float ior);
    void SetTextureType(int type);
    void SetEnvrFlags(int flags);
    void SetSurfaceProps(const TTfSurfaceProps& props);
    void SetTextureProps(const TTfTextureProps& props);
    void SetBumpProps(const TTfBumpProps& props);
    void SetProcTexture(const tsxPROCTEXTURE& texture);
    void SetTextureFilename(const std::string& name);
    void SetBumpFilename(const std::string& name);
    void SetEnvrFilename(const std::string& name);

    // Group transfers.
    TTfSurfaceProps& ReadSurfaceProps();
    TTfBumpProps& ReadBumpProps();
    TTfTextureProps& ReadTextureProps();
    int ReadProcTexture();            // fills the group of the host's type; returns the type
    void WriteProcTexture(int type);  // the group of that type (or only the type) to the host

    // The flat record: host material to record (in place) and record to host material.
    void GetData(TTfMaterialData& data);
    // Works on a copy of the whole record: the image search may ask the user,
    // and the caller's record may be gone by the time it returns.
    void SetData(const TTfMaterialData& record);

    // An image by name, found through ResolveImageFile; nothing changes when it is not found.
    void AssignTextureFile(const std::string& name);
    void AssignBumpFile(const std::string& name);
    void AssignEnvrFile(const std::string& name);

    tsxMATERIAL FHandle = 0;
    TTfSurfaceProps FSurfaceProps;
    TTfBumpProps FBumpProps;
    TTfTextureProps FTextureProps;
    TTfGraniteProps FGraniteProps;
    TTfMarbleProps FMarbleProps;
    TTfWoodProps FWoodProps;
};
