// What the host stand-in writes at exit when started with --record FILE: its
// active material (or that it has none), the live materials and the host calls
// by name with their count, as JSON. Scripted demos and end-to-end checks read it.
#pragma once
#include "hostsim/HostControl.h"

#include <string>
#include <utility>
#include <vector>

struct TSessionRecord {
    bool HasActive = false;
    HsimMaterial Active{};
    std::vector<std::pair<tsxMATERIAL, HsimMaterial>> Live;  // materials other than the active one
    std::vector<std::pair<std::string, int>> Calls;         // in the order of each function's first call
};

// The record of the host's present state, read through the control interface.
TSessionRecord ReadSessionRecord();
std::string SessionRecordJson(const TSessionRecord& record);
// Writes the JSON text to `path`; false when the file cannot be written.
bool WriteSessionRecord(const std::string& path, const TSessionRecord& record);
