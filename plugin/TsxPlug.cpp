#include "plugin/TsxPlug.h"

#include "host/TfApi.h"
#include "plugin/TsxForm.h"
#include "ui/toolkit/Forms.h"

#include <cstring>

TTsxPlug* TsxPlug = nullptr;
TTsxForm* MainForm = nullptr;
TTsxForm* MyAboutForm = nullptr;

uint16_t GetFPUControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetFPUControlWord(uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

void MaskFPUExceptions()
{
    SetFPUControlWord(GetFPUControlWord() | 0x000F);
}

namespace {
void CopyText(char* target, size_t size, const std::string& text)
{
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), n);
    target[n] = 0;
}
}  // namespace

void WriteFallbackPlugData(void* buffer)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    std::memcpy(bytes, "Plugwright", 11);
    std::memcpy(bytes + 32, "Wendlecroft", 12);
    const uint16_t words[2] = {101, 1};
    std::memcpy(bytes + 96, words, sizeof words);
}

TTsxPlug::TTsxPlug(TTsxFormClass formClass, TTsxForm** formRef, const std::string& name,
                   const std::string& maker, int32_t leftClickResult, TTsxFormClass aboutClass,
                   TTsxForm** aboutRef)
    : FFormClass(formClass), FAboutClass(aboutClass), FFormRef(formRef), FAboutRef(aboutRef),
      FLeftClickResult(leftClickResult)
{
    std::memset(&FPlugData, 0, sizeof FPlugData);
    CopyText(FPlugData.Name, sizeof FPlugData.Name, name);
    CopyText(FPlugData.Maker, sizeof FPlugData.Maker, maker);
    FPlugData.Word1 = 101;
    FPlugData.Word2 = 1;
    TsxPlug = this;
}

void TTsxPlug::DoGetData(void* buffer, uint32_t value)
{
    std::memcpy(buffer, &FPlugData, sizeof FPlugData);
    FHostArg = value;
    MaskFPUExceptions();
}

void TTsxPlug::CreateFormInto(TTsxFormClass formClass, TTsxForm** formRef)
{
    FMainViewWnd = static_cast<HWND>(HostMainViewHwnd());
    *formRef = nullptr;
    // A constructor that throws frees its half-built window on the way out.
    *formRef = formClass(Application);
}

void TTsxPlug::FreeFormWithoutWindow(TTsxForm** formRef)
{
    TTsxForm* form = *formRef;
    if (!form || !form->HandleLost())
        return;
    *formRef = nullptr;
    try {
        form->Cleanup();
    } catch (...) {
        delete form;
        throw;
    }
    delete form;
}

int32_t TTsxPlug::DoLeftClick()
{
    if (!FFormRef)
        return FLeftClickResult;
    FreeFormWithoutWindow(FFormRef);
    if (!*FFormRef)
        CreateFormInto(FFormClass, FFormRef);
    (*FFormRef)->ShowForm();
    return FLeftClickResult;
}

void TTsxPlug::DoDeactivate()
{
    if (FFormRef && *FFormRef)
        (*FFormRef)->OnTsxDeactivate();
}

void TTsxPlug::DoRightClick()
{
    if (!FAboutClass)
        return;
    FreeFormWithoutWindow(FAboutRef);
    if (!*FAboutRef)
        CreateFormInto(FAboutClass, FAboutRef);
    if (FFormRef && *FFormRef)
        (*FFormRef)->OnTsxRightClick();
    (*FAboutRef)->ShowForm();
}
