// The sample material libraries of the demo host: metals, stones, woods,
// plastics and glass. Their image names point at the generated pictures in
// several ways: by bare name, by a full path that exists on no machine, or at
// a picture only the configured texture folders or a search can find.
#pragma once
#include "hostsim/HostControl.h"

#include <string>
#include <vector>

struct TSampleMaterial {
    std::string Name;
    HsimMaterial Material;
};

struct TSampleLibrary {
    std::string FileName;  // e.g. "Metals.mlb"
    std::vector<TSampleMaterial> Materials;
};

std::vector<TSampleLibrary> SampleLibraries();
