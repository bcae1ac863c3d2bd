// The platform's file calls that are the same everywhere, and the fault seam
// that every call by which a save reaches the disk asks first.
#include "rtl/Platform.h"

#include <utility>

namespace Platform {

namespace {
TFileFault& InstalledFault()
{
    static TFileFault fault;
    return fault;
}
}  // namespace

void SetFileFault(TFileFault fault)
{
    InstalledFault() = std::move(fault);
}

bool FileCallFails(TFileCall call)
{
    const TFileFault& fault = InstalledFault();
    return fault && fault(call);
}

size_t WriteToFile(std::FILE* file, const void* bytes, size_t count)
{
    if (FileCallFails(TFileCall::Write))
        return 0;
    return std::fwrite(bytes, 1, count, file);
}

bool CloseFile(std::FILE* file)
{
    bool failed = FileCallFails(TFileCall::Close);
    return std::fclose(file) == 0 && !failed;
}

}  // namespace Platform
