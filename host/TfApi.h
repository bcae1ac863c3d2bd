// The module's access to the host: the scene with the host's active material,
// and the view. One instance, TfApi, lives from the module's start-up on.
#pragma once
#include "host/TfMaterial.h"

// The host's view; the module keeps no state of it.
class TTfView {};

// The host scene: its opaque pointer and a wrapper for the host's active material.
class TTfScene {
public:
    TTfScene();  // fetches the scene pointer once (nullptr when the host fails)

    // Points FMaterial at the host's active material; IsValid tells whether there is one.
    TTfMaterial& ActiveMaterial();

    void* FHandle = nullptr;
    TTfMaterial FMaterial;
};

class TTfApi {
public:
    TTfScene FScene;
    TTfView FView;
};

// Created at start-up by InitTfApi and never destroyed.
extern TTfApi* TfApi;
void InitTfApi();  // creates TfApi unless it exists

// The host's main view window (nullptr when the host fails), the owner of the module's windows.
void* HostMainViewHwnd();
