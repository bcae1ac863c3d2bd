// Loaded libraries: one material library file held as an ordered, owning list
// of materials, and the repository of every library loaded, looked up by the
// exact path string.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "matlib/LibMaterial.h"

class TTfMaterialLibFile;

class TLibrary {
public:
    TLibrary() = default;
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

    int Add(std::unique_ptr<TTfLibMaterial> material);
    // index 0..Count; throws std::out_of_range otherwise.
    void Insert(int index, std::unique_ptr<TTfLibMaterial> material);
    // Takes the item out of the list and hands it over.
    std::unique_ptr<TTfLibMaterial> Delete(int index);
    // Drops the empty slots left by a removal.
    void Pack();
    // Frees every material and empties the list; FModified stays.
    void FreeMaterials();

    // Appends the materials of an opened file until none is left.
    void ReadMaterials(TTfMaterialLibFile& file);
    // Writes every material in index order; raises at the first failure.
    void WriteMaterials(TTfMaterialLibFile& file) const;
    // Makes fileName the library's file (also when opening fails) and
    // appends its materials; raises EFOpenError when it cannot be opened.
    void LoadFromFile(const std::string& fileName);
    // Writes the library to fileName through a temporary file. Only when the
    // whole file is in place does fileName become the library's file and the
    // library unmodified; on failure the old file and every field stay and
    // the error is raised.
    void SaveToFile(const std::string& fileName);

    // Sets FFileName and the FName derived from it; nothing else.
    void SetFileName(const std::string& fileName);

    std::string FFileName;  // exactly as given, letter case included
    std::string FName;      // StripExtension of FFileName's file-name part
    bool FModified = false;

private:
    std::vector<std::unique_ptr<TTfLibMaterial>> FItems;
};

class TRepository {
public:
    int Count() const { return static_cast<int>(FLibraries.size()); }
    TLibrary* Items(int index) const { return FLibraries.at(static_cast<size_t>(index)).get(); }

    // The first library whose FFileName is fileName (case-sensitive), else a
    // newly loaded one; nullptr when the file cannot be opened.
    TLibrary* FindOrLoad(const std::string& fileName);
    // The library FindOrLoad would give without loading one; nullptr for none.
    TLibrary* Find(const std::string& fileName) const;
    // Gives the first library of oldFileName the new file and display name.
    void RenameLibrary(const std::string& oldFileName, const std::string& newFileName);
    // Frees the first library of fileName (whose file another one has
    // replaced); no library of that path, nothing happens.
    void Remove(const std::string& fileName);

private:
    std::vector<std::unique_ptr<TLibrary>> FLibraries;
};
