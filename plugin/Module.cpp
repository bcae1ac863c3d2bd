#include "plugin/Module.h"

#include "host/TfApi.h"
#include "plugin/TsxForm.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/toolkit/Forms.h"

void InitializeModule(HINSTANCE instance)
{
    SetFPUControlWord(ModuleFPUControlWord);
    SetModuleInstance(instance);
    InitExeFolder();
    InitTfApi();
    Application = new TApplication();
}

void FinalizeModule()
{
    if (TsxPlug) {
        if (MainForm) {
            try {
                MainForm->Cleanup();
            } catch (...) {
                // Nothing can be shown while the host unloads the module.
            }
        }
        TsxPlug->FUnloading = true;
    }
    delete Application;
    Application = nullptr;
    FreeFontCache();
    UnregisterToolkitClasses();
}
