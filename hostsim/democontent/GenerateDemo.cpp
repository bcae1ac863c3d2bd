// Prepares the demo host folder.
//   qm_demo_content FOLDER [HOST_FOLDER]
// HOST_FOLDER is FOLDER as the host program sees it; by default the Wine view
// of it (drive Z:).
#include "hostsim/democontent/DemoContent.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [HOST_FOLDER]\n", argv[0]);
        return 2;
    }
    try {
        GenerateDemoContent(argv[1], argc == 3 ? argv[2] : HostViewOfFolder(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
