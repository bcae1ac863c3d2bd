#include "rtl/SafeFile.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "rtl/Streams.h"

#include <memory>

namespace {
// Beside the target, so that the final move stays on one volume and is a
// rename. Short, so that it fits wherever the target's own name fits: never
// longer than that name, so a path near the system's limit still has room.
std::string TempNameFor(const std::string& path, int serial)
{
    std::string name = "~" + std::to_string(serial) + ".tmp";
    if (name.size() > ExtractFileName(path).size())
        name.resize(name.size() - 4);
    return ExtractFilePath(path) + name;
}

// A temporary file of a name nothing else has: another file of that name
// (someone's, or a leftover of a crash) is left alone and the next name tried.
std::unique_ptr<TFileStream> CreateTemporary(const std::string& path, std::string& temp)
{
    for (int serial = 1; serial < 1000; ++serial) {
        temp = TempNameFor(path, serial);
        if (Platform::FileExists(temp) || Platform::DirectoryExists(temp))
            continue;
        try {
            return std::make_unique<TFileStream>(temp, TFileMode::fmCreate);
        } catch (const EFCreateError&) {
            break;
        }
    }
    throw EFCreateError(path);
}
}  // namespace

Platform::TFileStamp WriteFileSafely(const std::string& path, const std::function<void(TStream&)>& write)
{
    // Windows itself refuses to replace a read-only file; Wine would not.
    if (Platform::IsReadOnlyFile(path))
        throw EFCreateError(path);
    const uint32_t kept = Platform::HiddenAndSystemAttributes(path);
    std::string temp;
    std::unique_ptr<TFileStream> stream = CreateTemporary(path, temp);
    try {
        write(*stream);
        stream->Flush();
        stream->Close();
    } catch (...) {
        try {
            stream->Close();
        } catch (...) {
            // The first error is the one the caller needs to see.
        }
        stream.reset();
        Platform::DeleteFile(temp);
        try {
            throw;
        } catch (const EWriteError&) {
            // The user chose the file, not the temporary one.
            throw EWriteError("Cannot write file \"" + path + "\"");
        }
    }
    stream.reset();
    // Taken before the move, which keeps it: after it, another program could
    // already have replaced the file.
    const Platform::TFileStamp stamp = Platform::FileStampOf(temp);
    if (!Platform::ReplaceFile(temp, path)) {
        Platform::DeleteFile(temp);
        throw EFCreateError(path);
    }
    Platform::AddAttributes(path, kept);
    return stamp;
}
