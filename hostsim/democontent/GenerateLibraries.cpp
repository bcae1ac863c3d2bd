// Writes a folder of generated libraries, for a long page in the librarian.
//   qm_demo_libraries COUNT FOLDER [MATERIALS]
// COUNT libraries of MATERIALS materials each (100 unless given).
#include "hostsim/democontent/GeneratedLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
// A whole positive decimal number, or -1.
int Count(const char* text)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value <= 1000000 ? static_cast<int>(value) : -1;
}
}  // namespace

int main(int argc, char** argv)
{
    const int libraries = argc >= 3 ? Count(argv[1]) : -1;
    const int materials = argc == 4 ? Count(argv[3]) : 100;
    if (argc < 3 || argc > 4 || libraries < 0 || materials < 0) {
        std::fprintf(stderr, "usage: %s COUNT FOLDER [MATERIALS]\n", argv[0]);
        return 2;
    }
    try {
        WriteGeneratedLibraries(argv[2], libraries, materials);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    std::printf("%d libraries of %d materials written to %s\n", libraries, materials, argv[2]);
    return 0;
}
