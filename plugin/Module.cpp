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

namespace {
void CleanupForUnload(TTsxForm* form)
{
    try {
        form->Cleanup();
    } catch (...) {
        // Nothing can be shown while the host unloads the module.
    }
}
}  // namespace

void FinalizeModule()
{
    if (TsxPlug) {
        if (MainForm)
            CleanupForUnload(MainForm);
        // The module's other windows live on their own (the Audition window
        // may outlast the main one); each keeps what it must not lose too.
        for (int i = 0; Application && i < Application->ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TTsxForm*>(Application->Component(i)); form && form != MainForm)
                CleanupForUnload(form);
        TsxPlug->FUnloading = true;
    }
    delete Application;
    Application = nullptr;
    FreeFontCache();
    UnregisterToolkitClasses();
}
