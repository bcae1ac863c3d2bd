#include "LibraryRead.h"

#include <algorithm>

#include "Tool.h"

std::string TLibraryRead::Describe() const
{
    return Plural(Count, "material") + " read; reading stopped at byte " + std::to_string(Stop) + " of " +
           std::to_string(Size);
}

TLibraryRead ScanLibrary(const std::string& path, TThumbnailRead thumbnails, const TMaterialVisit& visit)
{
    TTfMaterialLibFile file(path);
    file.OpenForRead();
    TStream& stream = file.Stream();
    TLibraryRead read;
    read.Size = stream.Size();
    // A file shorter than its header holds nothing: reading stops at its end.
    read.Stop = std::min(stream.Position(), read.Size);
    while (std::unique_ptr<TTfLibMaterial> material = file.ReadMaterial(thumbnails)) {
        visit(read.Count++, std::move(material));
        read.Stop = stream.Position();
    }
    read.Whole = file.EndChunkAt(read.Stop);
    return read;
}

TLibraryRead ReadLibrary(TLibrary& library, const std::string& path, TThumbnailRead thumbnails)
{
    library.SetFileName(path);
    library.FModified = false;
    return ScanLibrary(path, thumbnails,
                       [&](int, std::unique_ptr<TTfLibMaterial> material) { library.Add(std::move(material)); });
}

std::string Plural(int count, const char* thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string DamageNote(const std::string& path, const TLibraryRead& read)
{
    return path + " is damaged: " + read.Describe();
}

bool ScanLibrary(const TTool& tool, const std::string& path, TThumbnailRead thumbnails, const TMaterialVisit& visit)
{
    try {
        TLibraryRead read = ScanLibrary(path, thumbnails, visit);
        if (!read.Whole)
            tool.Note(DamageNote(path, read));
        return true;
    } catch (const EFOpenError& e) {
        tool.Note(e.what());
        return false;
    }
}

bool LoadLibrary(const TTool& tool, TLibrary& library, const std::string& path, TThumbnailRead thumbnails)
{
    library.SetFileName(path);
    library.FModified = false;
    return ScanLibrary(tool, path, thumbnails,
                       [&](int, std::unique_ptr<TTfLibMaterial> material) { library.Add(std::move(material)); });
}
