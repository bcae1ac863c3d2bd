// The library's main block and its four exports. No exception ever leaves an
// export: a failure is reported in the standard error box.
#include "plugin/AboutForm.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <cstdint>

extern "C" {

void tsxGetData(void* buffer, uint32_t value)
{
    try {
        if (TsxPlug)
            TsxPlug->DoGetData(buffer, value);
        else
            WriteFallbackPlugData(buffer);
    } catch (...) {
        HandleException(std::current_exception());
    }
    MaskFPUExceptions();
}

int32_t tsxOnLeftClick()
{
    try {
        return TsxPlug ? TsxPlug->DoLeftClick() : 0;
    } catch (...) {
        HandleException(std::current_exception());
    }
    return TsxPlug ? TsxPlug->FLeftClickResult : 0;
}

void tsxDeactivate()
{
    try {
        if (TsxPlug)
            TsxPlug->DoDeactivate();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void tsxOnRightClick()
{
    try {
        if (TsxPlug)
            TsxPlug->DoRightClick();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    try {
        if (reason == DLL_PROCESS_ATTACH) {
            DisableThreadLibraryCalls(instance);
            InitializeModule(instance);
            new TTsxPlug(ConstructForm<TMainForm>, &MainForm, "Quillmere", "Wendlecroft", 0,
                         ConstructForm<TMyAboutForm>, &MyAboutForm);
        } else if (reason == DLL_PROCESS_DETACH) {
            FinalizeModule();
        }
    } catch (...) {
        return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
    }
    return TRUE;
}

}  // extern "C"
