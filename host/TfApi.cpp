/*
 * Creates the single host access object on demand and fetches host pointers through the guard, so
 * a failing host leaves them null.
 */
#include "host/TfApi.h"

#include "host/HostGuard.h"

TTfApi* TfApi = nullptr;

TTfScene::TTfScene()
{
    GuardedHostCall([this] { FHandle = tsxGetScene(); });
}

TTfMaterial& TTfScene::ActiveMaterial()
{
    FMaterial.UseActive();
    return FMaterial;
}

void InitTfApi()
{
    if (!TfApi)
        TfApi = new TTfApi();
}

void* HostMainViewHwnd()
{
    void* hwnd = nullptr;
    GuardedHostCall([&] { hwnd = tsxGetMainViewHwnd(); });
    return hwnd;
}
