// Loaded libraries: one material library file held as an ordered, owning list
// of materials, and the repository of every library loaded, in which a file is
// held by at most one library and read with its thumbnails left in the file
// until they are drawn or needed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Platform.h"
#include "matlib/LibMaterial.h"
#include "matlib/MaterialLibFile.h"

// A library's file as against the version the library read or wrote last.
enum class TFileState { AsRead, Changed, Gone };

class TLibrary {
public:
    TLibrary() = default;
    ~TLibrary();
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at index; throws std::out_of_range outside 0..Count-1.
    TTfLibMaterial* Items(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    // The material at index, nullptr outside 0..Count-1.
    TTfLibMaterial* GetMaterial(int index) const;
    // Stores material at index and hands back the item it replaces; outside
    // 0..Count-1 nothing changes and material comes back.
    std::unique_ptr<TTfLibMaterial> SetMaterial(int index, std::unique_ptr<TTfLibMaterial> material);

    // The changes of the list: a library whose thumbnails lie in its file
    // reads them first (HoldThumbnails), so that a changed library always
    // holds every pixel it will save; EThumbnailFileChanged when the file is
    // another version now, and nothing changes.
    int Add(std::unique_ptr<TTfLibMaterial> material);
    // index 0..Count; throws std::out_of_range otherwise.
    void Insert(int index, std::unique_ptr<TTfLibMaterial> material);
    // Takes the item out of the list and hands it over.
    std::unique_ptr<TTfLibMaterial> Delete(int index);
    // Drops the empty slots left by a removal.
    void Pack();
    // Frees every material and empties the list; FModified stays.
    void FreeMaterials();

    // Appends the materials of an opened file until none is left, and notes
    // whether reading stopped at damage (FDamaged). Memory running out is
    // raised (std::bad_alloc) with the materials read so far appended.
    void ReadMaterials(TTfMaterialLibFile& file, TThumbnailRead thumbnails = TThumbnailRead::Convert);
    // Writes every material in index order; raises at the first failure.
    void WriteMaterials(TTfMaterialLibFile& file) const;
    // Makes fileName the library's file (also when opening fails) and
    // appends its materials; raises EFOpenError when it cannot be opened.
    // With FThumbnailsOnDemand the thumbnails stay in the file.
    void LoadFromFile(const std::string& fileName);
    // Writes the library to fileName through a temporary file. Only when the
    // whole file is in place does fileName become the library's file and the
    // library unmodified; on failure the old file and every field stay and
    // the error is raised. Saved over its own file, a library read only in
    // part first keeps that file's bytes beside it (DamagedCopyName).
    void SaveToFile(const std::string& fileName);
    // Saves over its own file; when another program has changed that file
    // since, under the first free name beside it instead, so that neither
    // version is lost. For unloading, where nobody can be asked. The path
    // written.
    std::string SaveUnasked();
    // Reads its own file again in place of its materials; when that fails
    // (EFOpenError, std::bad_alloc) the materials stay as they were.
    void Reload();

    // Whether the file is still the version read or written last, by its
    // size and last-write time.
    TFileState FileState() const;

    // Whether some thumbnails still lie in the file, read only when asked for.
    bool ThumbnailsInFile() const { return FThumbnailFile != nullptr; }
    // Reads every thumbnail that still lies in the file into its material,
    // at one opening of the file. False, with nothing changed, when the file
    // is another version now: what it held is not there any more. Memory
    // running out is raised (std::bad_alloc), also with nothing changed.
    bool HoldThumbnails();
    // Calls draw with the thumbnail pixels of the materials first..last,
    // those that lie in the file read into the thumbnail cache; the pixels
    // are valid during the call. False when some could not be read, the file
    // being another version now: draw is not called for those. Memory
    // running out is raised (std::bad_alloc).
    bool DrawThumbnails(int first, int last,
                        const std::function<void(int index, const uint16_t* pixels)>& draw) const;
    // Copies of the materials at indexes (those outside the list left out),
    // each holding its own pixels, read through the thumbnail cache. Raises
    // EThumbnailFileChanged when some cannot be read, or std::bad_alloc, and
    // copies nothing.
    std::vector<std::unique_ptr<TTfLibMaterial>> CopyMaterials(const std::vector<int>& indexes) const;

    // Sets FFileName and the FName derived from it; nothing else.
    void SetFileName(const std::string& fileName);
    // LibraryFileKey of FFileName.
    const std::string& FileKey() const { return FFileKey; }

    std::string FFileName;  // exactly as given, letter case included
    std::string FName;      // StripExtension of FFileName's file-name part
    bool FModified = false;
    // The last read stopped before a proper end chunk: the file holds more
    // than the library could read of it.
    bool FDamaged = false;
    // Loading leaves the thumbnails in the file (the repository's libraries).
    bool FThumbnailsOnDemand = false;

private:
    // HoldThumbnails, raising EThumbnailFileChanged when it cannot.
    void RequireThumbnails();
    // No material refers to the thumbnail file any more: it goes, with the
    // pixels the cache kept of it.
    void DropThumbnailFile();
    std::string FFileKey;
    Platform::TFileStamp FStamp;  // of the version read or written last
    // The file the thumbnails left in it were located in; none when every
    // material holds its own.
    std::shared_ptr<TThumbnailFile> FThumbnailFile;
    std::vector<std::unique_ptr<TTfLibMaterial>> FItems;
};

class TRepository {
public:
    int Count() const { return static_cast<int>(FLibraries.size()); }
    TLibrary* Items(int index) const { return FLibraries.at(static_cast<size_t>(index)).get(); }

    // The library that holds the file fileName names (SameLibraryFile), or nullptr.
    TLibrary* Find(const std::string& fileName) const;
    // The library of fileName's file, else a newly loaded one, its
    // thumbnails on demand; nullptr when the file cannot be opened. Memory
    // running out while reading is raised (std::bad_alloc) and nothing is
    // added.
    TLibrary* FindOrLoad(const std::string& fileName);
    // Gives the library of oldFileName's file the new file and display name.
    void RenameLibrary(const std::string& oldFileName, const std::string& newFileName);
    // Frees the library (whose file has gone or another one has taken).
    void Remove(TLibrary* library);

private:
    std::vector<std::unique_ptr<TLibrary>> FLibraries;
};
