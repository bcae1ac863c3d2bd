#include "library/Repository.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "library/LibraryFile.h"
#include "matlib/MaterialLibFile.h"
#include "matlib/ThumbnailCache.h"
#include "rtl/FolderTools.h"
#include "rtl/SafeFile.h"
#include "rtl/Streams.h"

TTfLibMaterial* TLibrary::GetMaterial(int index) const
{
    return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)].get() : nullptr;
}

std::unique_ptr<TTfLibMaterial> TLibrary::SetMaterial(int index, std::unique_ptr<TTfLibMaterial> material)
{
    if (index < 0 || index >= Count())
        return material;
    RequireThumbnails();
    FItems[static_cast<size_t>(index)].swap(material);
    return material;
}

int TLibrary::Add(std::unique_ptr<TTfLibMaterial> material)
{
    RequireThumbnails();
    FItems.push_back(std::move(material));
    return Count() - 1;
}

void TLibrary::Insert(int index, std::unique_ptr<TTfLibMaterial> material)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    RequireThumbnails();
    FItems.insert(FItems.begin() + index, std::move(material));
}

std::unique_ptr<TTfLibMaterial> TLibrary::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    RequireThumbnails();
    std::unique_ptr<TTfLibMaterial> material = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    return material;
}

void TLibrary::Pack()
{
    RequireThumbnails();
    FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
}

void TLibrary::FreeMaterials()
{
    for (auto& material : FItems)
        material.reset();
    FItems.clear();
    DropThumbnailFile();
}

TLibrary::~TLibrary()
{
    DropThumbnailFile();
}

void TLibrary::DropThumbnailFile()
{
    if (!FThumbnailFile)
        return;
    ForgetThumbnailFile(*FThumbnailFile);
    FThumbnailFile.reset();
}

bool TLibrary::HoldThumbnails()
{
    if (!FThumbnailFile)
        return true;
    std::vector<std::unique_ptr<uint16_t[]>> pixels(FItems.size());
    try {
        TThumbnailReader reader(*FThumbnailFile);
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] && FItems[i]->FImage.Located())
                pixels[i] = FItems[i]->FImage.ReadPixels(reader);
        if (!reader.StillAsLocated())
            return false;
    } catch (const EThumbnailFileChanged&) {
        return false;
    }
    for (size_t i = 0; i < FItems.size(); ++i)
        if (pixels[i])
            FItems[i]->FImage.Hold(std::move(pixels[i]));
    DropThumbnailFile();
    return true;
}

void TLibrary::RequireThumbnails()
{
    if (!HoldThumbnails())
        throw EThumbnailFileChanged(FFileName);
}

bool TLibrary::DrawThumbnails(int first, int last,
                              const std::function<void(int index, const uint16_t* pixels)>& draw) const
{
    std::vector<const TThumbnail*> thumbnails;
    std::vector<int> indexes;
    for (int i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        if (const TTfLibMaterial* material = FItems[static_cast<size_t>(i)].get()) {
            thumbnails.push_back(&material->FImage);
            indexes.push_back(i);
        }
    }
    return ThumbnailCache().Draw(thumbnails, [&](size_t i, const uint16_t* pixels) { draw(indexes[i], pixels); });
}

std::vector<std::unique_ptr<TTfLibMaterial>> TLibrary::CopyMaterials(const std::vector<int>& indexes) const
{
    std::vector<std::unique_ptr<TTfLibMaterial>> copies;
    std::vector<const TThumbnail*> thumbnails;
    for (int index : indexes) {
        const TTfLibMaterial* material = GetMaterial(index);
        if (!material)
            continue;
        auto copy = std::make_unique<TTfLibMaterial>();
        copy->FName = material->FName;
        copy->FData = material->FData;
        copies.push_back(std::move(copy));
        thumbnails.push_back(&material->FImage);
    }
    bool all = ThumbnailCache().Draw(thumbnails, [&](size_t i, const uint16_t* pixels) {
        std::memcpy(copies[i]->FImage.data(), pixels, ThumbBytes);
    });
    if (!all)
        throw EThumbnailFileChanged(FFileName);
    return copies;
}

void TLibrary::ReadMaterials(TTfMaterialLibFile& file, TThumbnailRead thumbnails)
{
    TStream& stream = file.Stream();
    // A file shorter than its header holds nothing: reading stops at its end.
    int64_t stop = std::min(stream.Position(), stream.Size());
    while (std::unique_ptr<TTfLibMaterial> material = file.ReadMaterial(thumbnails)) {
        FItems.push_back(std::move(material));
        stop = stream.Position();
    }
    FDamaged = !file.EndChunkAt(stop);
}

void TLibrary::WriteMaterials(TTfMaterialLibFile& file) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        // An empty slot outside a removal is a broken list; saving it would
        // write a file that silently lacks a material.
        if (!FItems[i])
            throw std::logic_error("Library \"" + FName + "\": material " + std::to_string(i) + " is missing");
        file.WriteMaterial(*FItems[i]);
    }
}

void TLibrary::SetFileName(const std::string& fileName)
{
    FFileName = fileName;
    FName = StripExtension(ExtractFileName(fileName));
    FFileKey = LibraryFileKey(fileName);
    // The thumbnails left in the file move with it.
    if (FThumbnailFile)
        FThumbnailFile->Path = fileName;
}

TFileState TLibrary::FileState() const
{
    Platform::TFileStamp now = Platform::FileStampOf(FFileName);
    if (!now.Exists)
        return TFileState::Gone;
    return now == FStamp ? TFileState::AsRead : TFileState::Changed;
}

void TLibrary::LoadFromFile(const std::string& fileName)
{
    // Materials already here keep what another file held for them.
    RequireThumbnails();
    SetFileName(fileName);
    FModified = false;
    // Taken before the file is opened: should another program replace it in
    // between, the library takes the new bytes for a change, never the other
    // way round.
    FStamp = Platform::FileStampOf(fileName);
    TTfMaterialLibFile file(FFileName);
    file.OpenForRead();
    if (!FThumbnailsOnDemand) {
        ReadMaterials(file);
        return;
    }
    FThumbnailFile = std::make_shared<TThumbnailFile>(TThumbnailFile{FFileName, FStamp});
    file.FThumbnailFile = FThumbnailFile;
    ReadMaterials(file, TThumbnailRead::Locate);
}

namespace {
// A copy of the file's bytes under `copy`.
void CopyFileSafely(const std::string& from, const std::string& copy)
{
    std::string bytes;
    {
        TFileStream source(from, TFileMode::fmOpenRead);
        bytes = source.ReadBytes(static_cast<size_t>(source.Size()));
    }
    WriteFileSafely(copy, [&](TStream& stream) { stream.WriteBytes(bytes); });
}
}  // namespace

void TLibrary::SaveToFile(const std::string& fileName)
{
    RequireThumbnails();
    std::string kept;
    if (FDamaged && Platform::FileExists(fileName) && SameLibraryFile(fileName, FFileName)) {
        kept = DamagedCopyName(fileName);
        CopyFileSafely(fileName, kept);
    }
    try {
        FStamp = WriteFileSafely(fileName, [&](TStream& stream) {
            TTfMaterialLibFile file(fileName);
            file.CreateForWrite(stream);
            WriteMaterials(file);
            file.Finish();
        });
    } catch (...) {
        // The original is still in place; its copy would only be a second one.
        if (!kept.empty())
            Platform::DeleteFile(kept);
        throw;
    }
    SetFileName(fileName);
    FModified = false;
    FDamaged = false;
}

std::string TLibrary::SaveUnasked()
{
    std::string target = FileState() == TFileState::Changed ? FreeFileName(FFileName) : FFileName;
    SaveToFile(target);
    return target;
}

void TLibrary::Reload()
{
    TLibrary fresh;
    fresh.FThumbnailsOnDemand = FThumbnailsOnDemand;
    fresh.LoadFromFile(FFileName);
    FreeMaterials();
    FItems = std::move(fresh.FItems);
    FThumbnailFile = std::move(fresh.FThumbnailFile);
    FStamp = fresh.FStamp;
    FDamaged = fresh.FDamaged;
    FModified = false;
}

TLibrary* TRepository::Find(const std::string& fileName) const
{
    const std::string key = LibraryFileKey(fileName);
    for (const auto& library : FLibraries)
        if (library->FileKey() == key)
            return library.get();
    return nullptr;
}

TLibrary* TRepository::FindOrLoad(const std::string& fileName)
{
    if (TLibrary* library = Find(fileName))
        return library;
    auto library = std::make_unique<TLibrary>();
    library->FThumbnailsOnDemand = true;
    try {
        library->LoadFromFile(fileName);
    } catch (const std::bad_alloc&) {
        throw;  // not the file's fault: the caller tells the user
    } catch (const std::exception&) {
        // A library that cannot be opened is the caller's to drop.
        return nullptr;
    }
    FLibraries.push_back(std::move(library));
    return FLibraries.back().get();
}

void TRepository::Remove(TLibrary* library)
{
    auto found = std::find_if(FLibraries.begin(), FLibraries.end(),
                              [&](const auto& held) { return held.get() == library; });
    if (found != FLibraries.end())
        FLibraries.erase(found);
}

void TRepository::RenameLibrary(const std::string& oldFileName, const std::string& newFileName)
{
    if (TLibrary* library = Find(oldFileName))
        library->SetFileName(newFileName);
}
