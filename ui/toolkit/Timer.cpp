// TTimer: the events of a system timer, found from its id.
#include "ui/toolkit/ExtCtrls.h"

#include "ui/toolkit/Dialogs.h"

#include <map>

namespace {
std::map<UINT_PTR, TTimer*>& RunningTimers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}
}  // namespace

void CALLBACK ToolkitTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto& timers = RunningTimers();
    if (auto it = timers.find(id); it != timers.end())
        it->second->Tick();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    UpdateTimer();
}

TTimer::~TTimer()
{
    FEnabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == FInterval)
        return;
    FInterval = milliseconds;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (FId) {
        KillTimer(nullptr, FId);
        RunningTimers().erase(FId);
        FId = 0;
    }
    if (!FEnabled || FInterval <= 0)
        return;
    FId = SetTimer(nullptr, 0, static_cast<UINT>(FInterval), ToolkitTimerProc);
    if (!FId)
        throw std::runtime_error("Not enough timers available");
    RunningTimers()[FId] = this;
}

void TTimer::Tick()
{
    if (FTicking || !OnTimer)
        return;
    FTicking = true;
    TAliveToken alive = AliveToken();
    try {
        OnTimer(this);
    } catch (...) {
        HandleException(std::current_exception());
    }
    if (alive.Alive())
        FTicking = false;
}
