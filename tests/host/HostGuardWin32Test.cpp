// The guard against the hardware faults of a broken host on 32-bit Windows:
// real structured exceptions raised inside the guarded region, under Wine.
#include "host/HostGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace {

NT_TIB* ThreadInfo()
{
    NT_TIB* tib;
    asm volatile("movl %%fs:0x18, %0" : "=r"(tib));
    return tib;
}

volatile uintptr_t NullAddress = 0;
volatile int Zero = 0;
volatile int Sink = 0;

struct TFaultKind {
    const char* Name;
    void (*Raise)();
};

const TFaultKind FaultKinds[] = {
    {"write to null", [] { *reinterpret_cast<volatile int*>(NullAddress) = 1; }},
    {"read from null", [] { Sink = *reinterpret_cast<volatile int*>(NullAddress); }},
    {"integer divide by zero", [] { Sink = 7 / Zero; }},
    {"illegal instruction", [] { __builtin_trap(); }},
    {"breakpoint", [] { asm volatile("int3"); }},
    {"foreign C++ exception", [] { RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 0, nullptr); }},
    {"continuable software exception", [] { RaiseException(0x20000001, 0, 0, nullptr); }},
};

TEST(HostGuardWin32, EveryKindOfFaultIsSwallowed)
{
    for (const TFaultKind& kind : FaultKinds) {
        SCOPED_TRACE(kind.Name);
        auto* chain = ThreadInfo()->ExceptionList;
        bool reachedEnd = false;
        EXPECT_FALSE(GuardedHostCall([&] {
            kind.Raise();
            reachedEnd = true;
        }));
        EXPECT_FALSE(reachedEnd);
        EXPECT_EQ(ThreadInfo()->ExceptionList, chain) << "the guard's frame stayed on the chain";
    }
}

TEST(HostGuardWin32, CallThatReturnsRunsOnceAndLeavesTheChainAsItWas)
{
    auto* chain = ThreadInfo()->ExceptionList;
    int calls = 0;
    EXPECT_TRUE(GuardedHostCall([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ThreadInfo()->ExceptionList, chain);
}

TEST(HostGuardWin32, CppExceptionIsSwallowed)
{
    auto* chain = ThreadInfo()->ExceptionList;
    EXPECT_FALSE(GuardedHostCall([] { throw std::runtime_error("host"); }));
    EXPECT_EQ(ThreadInfo()->ExceptionList, chain);
}

TEST(HostGuardWin32, InnerFaultEndsOnlyTheInnerGuard)
{
    bool inner = true, afterInner = false;
    const bool outer = GuardedHostCall([&] {
        inner = GuardedHostCall([] { *reinterpret_cast<volatile int*>(NullAddress) = 1; });
        afterInner = true;
    });
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    EXPECT_TRUE(afterInner);
}

// A host's own exception frame inside the call: it is asked first, and when it
// declines, the guard unwinds it (as a host's __finally or destructors expect).
int HostFrameSearches = 0, HostFrameUnwinds = 0;

EXCEPTION_DISPOSITION NTAPI HostFrameHandler(EXCEPTION_RECORD* record, void*, CONTEXT*, void*)
{
    if (record->ExceptionFlags & EXCEPTION_UNWINDING)
        ++HostFrameUnwinds;
    else
        ++HostFrameSearches;
    return ExceptionContinueSearch;
}

__attribute__((noinline)) void HostCallWithOwnFrame()
{
    EXCEPTION_REGISTRATION_RECORD frame;
    frame.Handler = HostFrameHandler;
    frame.Next = ThreadInfo()->ExceptionList;
    ThreadInfo()->ExceptionList = &frame;
    asm volatile("" ::: "memory");  // the frame is complete before the fault
    *reinterpret_cast<volatile int*>(NullAddress) = 1;
    asm volatile("" ::: "memory");
    ThreadInfo()->ExceptionList = frame.Next;
}

TEST(HostGuardWin32, HostFramesAreUnwoundBeforeTheGuardResumes)
{
    HostFrameSearches = HostFrameUnwinds = 0;
    auto* chain = ThreadInfo()->ExceptionList;
    EXPECT_FALSE(GuardedHostCall([] { HostCallWithOwnFrame(); }));
    EXPECT_EQ(HostFrameSearches, 1);
    EXPECT_EQ(HostFrameUnwinds, 1);
    EXPECT_EQ(ThreadInfo()->ExceptionList, chain);
}

TEST(HostGuardWin32, FaultKeepsTheFloatingPointControlWord)
{
    // Rounding toward zero, unlike the state a reset would give.
    uint16_t saved, word = 0x0F7F, expected, after;
    asm volatile("fnstcw %0" : "=m"(saved));
    asm volatile("fldcw %0" : : "m"(word));
    asm volatile("fnstcw %0" : "=m"(expected));
    EXPECT_FALSE(GuardedHostCall([] { *reinterpret_cast<volatile int*>(NullAddress) = 1; }));
    asm volatile("fnstcw %0" : "=m"(after));
    asm volatile("fldcw %0" : : "m"(saved));
    EXPECT_EQ(after, expected);
    volatile long double third = 1.0L / 3.0L;
    EXPECT_NEAR(static_cast<double>(third * 3), 1.0, 1e-15);
}

TEST(HostGuardWin32, ThousandsOfFaultsLeaveStackAndChainAsTheyWere)
{
    auto* chain = ThreadInfo()->ExceptionList;
    void* stackBefore = __builtin_frame_address(0);
    const int faults = 5000;
    int swallowed = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < faults; ++i)
        swallowed += !GuardedHostCall([] { *reinterpret_cast<volatile int*>(NullAddress) = 1; });
    auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(swallowed, faults);
    EXPECT_EQ(ThreadInfo()->ExceptionList, chain);
    EXPECT_EQ(__builtin_frame_address(0), stackBefore);
    RecordProperty("MicrosecondsPerFault", std::to_string(elapsed.count() / faults));
    std::printf("%.1f us per swallowed fault\n", elapsed.count() / faults);
}

}  // namespace
