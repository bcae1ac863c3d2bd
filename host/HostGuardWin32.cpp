// 32-bit Windows: besides C++ exceptions, the host may raise structured
// exceptions (an access violation in a broken host). MinGW has no __try, so the
// guard registers its own exception frame on the thread's frame chain (fs:[0]).
// Its handler unwinds the frames above it, which lets the host's own unwind
// handlers run, and then resumes at the guard as if the call had returned.
#include "host/HostGuard.h"

#include <windows.h>

#include <cstdint>

namespace {


struct TGuardFrame {
    EXCEPTION_REGISTRATION_RECORD Record;  // first: the chain points at the frame
    void* Resume[5];                       // __builtin_setjmp buffer
    uint16_t FpuControlWord;  // the caller's, put back after a fault
};

// The thread information block holds its own address at fs:[0x18].
NT_TIB* ThreadInfo()
{
    NT_TIB* tib;
    asm volatile("movl %%fs:0x18, %0" : "=r"(tib));
    return tib;
}

EXCEPTION_DISPOSITION NTAPI GuardHandler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*, void*)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    // Kept in memory: RtlUnwind need not preserve the callee-saved registers.
    TGuardFrame* volatile frame = static_cast<TGuardFrame*>(establisher);
    RtlUnwind(establisher, nullptr, record, nullptr);
    __builtin_longjmp(frame->Resume, 1);
}

uint16_t FpuControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// A fault may leave pending x87 exceptions or a half-used register stack, and
// the exception dispatch changes the control word.
void ResetFpu(uint16_t controlWord)
{
    asm volatile("fninit");
    asm volatile("fldcw %0" : : "m"(controlWord));
}

// Not inlined, so that the setjmp receiver's frame is this function's alone.
__attribute__((noinline)) bool CallInFrame(void (*call)(void*), void* context)
{
    TGuardFrame frame;
    frame.FpuControlWord = FpuControlWord();
    frame.Record.Handler = GuardHandler;
    NT_TIB* tib = ThreadInfo();
    frame.Record.Next = tib->ExceptionList;
    tib->ExceptionList = &frame.Record;
    asm volatile("" ::: "memory");  // the frame is complete before anything can fault
    if (__builtin_setjmp(frame.Resume) == 0) {
        bool returned = HostGuardDetail::CallCatchingExceptions(call, context);
        ThreadInfo()->ExceptionList = frame.Record.Next;
        return returned;
    }
    // Back from a fault: RtlUnwind left our frame on top of the chain.
    ThreadInfo()->ExceptionList = frame.Record.Next;
    ResetFpu(frame.FpuControlWord);
    return false;
}

}  // namespace

bool GuardedHostCall(void (*call)(void*), void* context)
{
    return CallInFrame(call, context);
}
