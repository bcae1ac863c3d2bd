// The host stand-in's material model: a table of materials by handle and the
// host-owned active material, as the host functions see them. Portable.
#pragma once
#include "hostsim/HostControl.h"

#include <map>
#include <string>
#include <vector>

class THostModel {
public:
    THostModel();

    void Reset();
    static HsimMaterial DefaultMaterial();

    // Logs a call and tells whether it must fail (fault injection).
    bool EnterCall(const char* function);

    tsxMATERIAL Create(const HsimMaterial& material);
    bool Destroy(tsxMATERIAL handle);
    HsimMaterial* Find(tsxMATERIAL handle);
    tsxMATERIAL ActiveHandle() const { return FActive; }
    void SetActive(const HsimMaterial& material);
    void ClearActive();
    void NotifyActiveChanged();
    int LiveMaterials() const;
    std::vector<tsxMATERIAL> Handles() const;

    int CallCount(const std::string& function) const;
    // What the latest call of an image name setter passed: a null name
    // (removing the image) is told apart from an empty text.
    void NoteNameArgument(const std::string& function, const char* name);
    int LastNameArgument(const std::string& function) const;
    const std::vector<std::string>& Log() const { return FLog; }
    void ClearLog();
    void FailCalls(const std::string& function, int count);

    void* MainViewHwnd = nullptr;
    void* Scene = nullptr;
    HsimChangeListener Listener = nullptr;
    void* ListenerContext = nullptr;

private:
    std::map<tsxMATERIAL, HsimMaterial> FMaterials;
    tsxMATERIAL FNextHandle = 1;  // handles are never reused while the host lives
    tsxMATERIAL FActive = 0;
    std::vector<std::string> FLog;
    std::map<std::string, int> FCounts;
    std::map<std::string, int> FFailures;
    std::map<std::string, int> FNameArguments;
};

THostModel& HostModel();

// Raises the injected fault; defined per build (structured exception or C++ exception).
[[noreturn]] void RaiseHostFault(const char* function);
