#include "library/SafeFile.h"

#include "library/FolderTools.h"
#include "library/Platform.h"
#include "library/Streams.h"

namespace {
// Beside the target, so that the final move stays on one volume and is a
// rename. A leftover from an earlier crash is simply overwritten.
std::string TempNameFor(const std::string& path)
{
    return ExtractFilePath(path) + "~" + ExtractFileName(path) + ".tmp";
}
}  // namespace

void WriteFileSafely(const std::string& path, const std::function<void(TStream&)>& write)
{
    std::string temp = TempNameFor(path);
    {
        TFileStream stream(temp, TFileMode::fmCreate);
        try {
            write(stream);
            stream.Flush();
            stream.Close();
        } catch (...) {
            try {
                stream.Close();
            } catch (...) {
                // The first error is the one the caller needs to see.
            }
            Platform::DeleteFile(temp);
            throw;
        }
    }
    if (!Platform::ReplaceFile(temp, path)) {
        Platform::DeleteFile(temp);
        throw EFCreateError(path);
    }
}
