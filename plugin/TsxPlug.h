// The plug-in object that answers the host's four callbacks, its identity
// record, and the floating-point control word the module keeps.
#pragma once
#include "ui/toolkit/Classes.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

class TTsxForm;

#pragma pack(push, 1)
// The record tsxGetData hands to the host.
struct TTsxPlugData {
    char Name[32];   // zero-terminated, at most 31 characters
    char Maker[64];  // zero-terminated, at most 63 characters
    uint16_t Word1;  // 101
    uint16_t Word2;  // 1
};
#pragma pack(pop)
static_assert(sizeof(TTsxPlugData) == 100);
static_assert(offsetof(TTsxPlugData, Maker) == 32 && offsetof(TTsxPlugData, Word1) == 96 &&
              offsetof(TTsxPlugData, Word2) == 98);

// Constructs a window of one of the module's form classes.
using TTsxFormClass = TTsxForm* (*)(TComponent* owner);

template <typename Form>
TTsxForm* ConstructForm(TComponent* owner)
{
    return new Form(owner);
}

class TTsxPlug : public TObject {
public:
    TTsxPlug(TTsxFormClass formClass, TTsxForm** formRef, const std::string& name, const std::string& maker,
             int32_t leftClickResult, TTsxFormClass aboutClass, TTsxForm** aboutRef);

    virtual void DoGetData(void* buffer, uint32_t value);
    virtual int32_t DoLeftClick();
    virtual void DoDeactivate();
    virtual void DoRightClick();

    TTsxFormClass FFormClass;
    TTsxFormClass FAboutClass;
    TTsxForm** FFormRef;
    TTsxForm** FAboutRef;
    TTsxPlugData FPlugData;
    int32_t FLeftClickResult;
    uint32_t FHostArg = 0;
    bool FUnloading = false;
    HWND FMainViewWnd = nullptr;

private:
    // Constructs into the form variable; a failed construction leaves it nil.
    void CreateFormInto(TTsxFormClass formClass, TTsxForm** formRef);
    // A form whose window went with the host's main view is of no more use:
    // what it must not lose is kept (Cleanup), and it is freed, so that the
    // next click opens a fresh one owned by the current main view.
    void FreeFormWithoutWindow(TTsxForm** formRef);
};

extern TTsxPlug* TsxPlug;
extern TTsxForm* MainForm;
extern TTsxForm* MyAboutForm;

// Masks invalid operation, denormal operand, zero divide and overflow.
void MaskFPUExceptions();
uint16_t GetFPUControlWord();
void SetFPUControlWord(uint16_t word);
// The control word the module sets when it loads.
constexpr uint16_t ModuleFPUControlWord = 0x133F;

// The identity record of a module without a plug-in object.
void WriteFallbackPlugData(void* buffer);
