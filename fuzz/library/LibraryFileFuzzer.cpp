// Reads a library file from arbitrary bytes, then checks that what was read
// writes out and reads back whole: every written file must load completely.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "rtl/Streams.h"

namespace {
void Read(TStream& stream, TLibrary& library)
{
    TTfMaterialLibFile file("");
    file.OpenForRead(stream);
    library.ReadMaterials(file);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream input(data, size);
    TLibrary library;
    Read(input, library);

    TMemoryStream written;
    {
        TTfMaterialLibFile file("");
        file.CreateForWrite(written);
        library.WriteMaterials(file);
        file.Finish();
    }
    written.SetPosition(0);
    TLibrary again;
    Read(written, again);
    if (again.Count() != library.Count())
        std::abort();
    for (int i = 0; i < library.Count(); ++i)
        if (again.Items(i)->FName != library.Items(i)->FName ||
            std::memcmp(again.Items(i)->FImage.data(), library.Items(i)->FImage.data(), ThumbBytes) != 0)
            std::abort();
    return 0;
}
