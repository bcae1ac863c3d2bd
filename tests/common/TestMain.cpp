// Shared main of every test program. On Windows it switches off the system's
// error dialogs, so that a fault ends the test instead of waiting for a click.
#include <gtest/gtest.h>
#include <cstdio>
#include <exception>
#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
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
