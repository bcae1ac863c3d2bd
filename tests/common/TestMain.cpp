// Shared main of every test program. On Windows it switches off the system's
// error dialogs, so that a fault ends the test instead of waiting for a click,
// and a fault no handler takes ends the program at once, with its code, its
// address and the test it hit.
#include <gtest/gtest.h>
#include <cstdio>
#include <exception>
#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
namespace {
// Wine runs its debugger for an unhandled fault whatever the error mode, and
// the debugger waits for a user; this filter comes first.
LONG WINAPI EndOnUnhandledFault(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    HMODULE module = nullptr;
    char moduleName[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(record.ExceptionAddress), &module))
        GetModuleFileNameA(module, moduleName, sizeof moduleName);
    const auto offset = reinterpret_cast<UINT_PTR>(record.ExceptionAddress) - reinterpret_cast<UINT_PTR>(module);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fflush(stdout);
    std::fprintf(stderr, "unhandled exception 0x%08lX at %p (%s + 0x%lX)%s%s%s%s\n", record.ExceptionCode,
                 record.ExceptionAddress, moduleName, static_cast<unsigned long>(offset), test ? " in " : "",
                 test ? test->test_suite_name() : "", test ? "." : "", test ? test->name() : "");
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
}  // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnUnhandledFault);
#endif
    try {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uncaught exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "uncaught exception\n");
    }
    return 1;
}
