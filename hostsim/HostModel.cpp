/*
 * Holds the host's materials in one map by handle, the active one among them and marked by
 * FActive, where 0 means none. Setting or clearing the active material ends in
 * NotifyActiveChanged, which runs the listener; code that edits a material through Find gets no
 * such call and has to make it itself. The call log, the planned failures and the last name
 * arguments live beside the table in the single HostModel instance.
 */
#include "hostsim/HostModel.h"

#include <cstring>

THostModel::THostModel()
{
    Reset();
}

// FNextHandle and the listener stay as they were, so a handle from before a reset does not come to
// name a later material.
void THostModel::Reset()
{
    FMaterials.clear();
    FActive = 0;
    FLog.clear();
    FCounts.clear();
    FFailures.clear();
    FNameArguments.clear();
}

HsimMaterial THostModel::DefaultMaterial()
{
    HsimMaterial m;
    std::memset(&m, 0, sizeof m);
    m.ShadingType = tsxSHADE_PHONG;
    m.FacetingType = tsxFACET_SMOOTH;
    m.AutofacetAngle = 32;
    m.Color[0] = m.Color[1] = m.Color[2] = 200;
    m.Ior = 1.0f;
    m.Surface = {0.25f, 0.5f, 0.3f};
    m.Texture.URepeats = m.Texture.VRepeats = 1.0f;
    m.Bump.URepeats = m.Bump.VRepeats = 1.0f;
    m.Bump.Amplitude = 1.0f;
    return m;
}

bool THostModel::EnterCall(const char* function)
{
    FLog.emplace_back(function);
    ++FCounts[function];
    // A failure set for this function is used up before one set for "*", one per call: with counts
    // 1 and 2, the first call takes the named failure and the next two the general ones.
    for (const char* key : {function, "*"}) {
        auto it = FFailures.find(key);
        if (it != FFailures.end() && it->second > 0) {
            --it->second;
            return true;
        }
    }
    return false;
}

tsxMATERIAL THostModel::Create(const HsimMaterial& material)
{
    tsxMATERIAL handle = FNextHandle++;
    FMaterials[handle] = material;
    return handle;
}

bool THostModel::Destroy(tsxMATERIAL handle)
{
    // ClearActive also drops FActive to 0 and runs the listener, which a plain erase would not.
    if (handle == FActive) {
        ClearActive();
        return true;
    }
    return FMaterials.erase(handle) > 0;
}

HsimMaterial* THostModel::Find(tsxMATERIAL handle)
{
    auto it = FMaterials.find(handle);
    return it == FMaterials.end() ? nullptr : &it->second;
}

void THostModel::SetActive(const HsimMaterial& material)
{
    if (FActive == 0)
        FActive = Create(material);
    else
        FMaterials[FActive] = material;
    NotifyActiveChanged();
}

void THostModel::ClearActive()
{
    if (FActive == 0)
        return;
    FMaterials.erase(FActive);
    FActive = 0;
    NotifyActiveChanged();
}

void THostModel::NotifyActiveChanged()
{
    if (Listener)
        Listener(ListenerContext);
}

int THostModel::LiveMaterials() const
{
    return static_cast<int>(FMaterials.size()) - (FActive != 0 ? 1 : 0);
}

std::vector<tsxMATERIAL> THostModel::Handles() const
{
    std::vector<tsxMATERIAL> handles;
    for (const auto& entry : FMaterials)
        handles.push_back(entry.first);
    return handles;
}

int THostModel::CallCount(const std::string& function) const
{
    auto it = FCounts.find(function);
    return it == FCounts.end() ? 0 : it->second;
}

void THostModel::ClearLog()
{
    FLog.clear();
    FCounts.clear();
}

void THostModel::NoteNameArgument(const std::string& function, const char* name)
{
    FNameArguments[function] = !name ? HSIM_NAME_NULL : *name ? HSIM_NAME_TEXT : HSIM_NAME_EMPTY;
}

int THostModel::LastNameArgument(const std::string& function) const
{
    auto it = FNameArguments.find(function);
    return it == FNameArguments.end() ? HSIM_NAME_NOT_CALLED : it->second;
}

void THostModel::FailCalls(const std::string& function, int count)
{
    FFailures[function] = count;
}

THostModel& HostModel()
{
    static THostModel model;
    return model;
}
