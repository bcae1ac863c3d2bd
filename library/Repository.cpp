#include "library/Repository.h"

#include <algorithm>
#include <stdexcept>

#include "matlib/MaterialLibFile.h"
#include "rtl/FolderTools.h"
#include "rtl/SafeFile.h"

TTfLibMaterial* TLibrary::GetMaterial(int index) const
{
    return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)].get() : nullptr;
}

std::unique_ptr<TTfLibMaterial> TLibrary::SetMaterial(int index, std::unique_ptr<TTfLibMaterial> material)
{
    if (index < 0 || index >= Count())
        return material;
    FItems[static_cast<size_t>(index)].swap(material);
    return material;
}

int TLibrary::Add(std::unique_ptr<TTfLibMaterial> material)
{
    FItems.push_back(std::move(material));
    return Count() - 1;
}

void TLibrary::Insert(int index, std::unique_ptr<TTfLibMaterial> material)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, std::move(material));
}

std::unique_ptr<TTfLibMaterial> TLibrary::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    std::unique_ptr<TTfLibMaterial> material = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    return material;
}

void TLibrary::Pack()
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
}

void TLibrary::FreeMaterials()
{
    for (auto& material : FItems)
        material.reset();
    FItems.clear();
}

void TLibrary::ReadMaterials(TTfMaterialLibFile& file)
{
    while (std::unique_ptr<TTfLibMaterial> material = file.ReadMaterial())
        FItems.push_back(std::move(material));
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
}

void TLibrary::LoadFromFile(const std::string& fileName)
{
    SetFileName(fileName);
    FModified = false;
    TTfMaterialLibFile file(FFileName);
    file.OpenForRead();
    ReadMaterials(file);
}

void TLibrary::SaveToFile(const std::string& fileName)
{
    WriteFileSafely(fileName, [&](TStream& stream) {
        TTfMaterialLibFile file(fileName);
        file.CreateForWrite(stream);
        WriteMaterials(file);
        file.Finish();
    });
    SetFileName(fileName);
    FModified = false;
}

TLibrary* TRepository::Find(const std::string& fileName) const
{
    for (const auto& library : FLibraries)
        if (library->FFileName == fileName)
            return library.get();
    return nullptr;
}

TLibrary* TRepository::FindOrLoad(const std::string& fileName)
{
    if (TLibrary* library = Find(fileName))
        return library;
    auto library = std::make_unique<TLibrary>();
    try {
        library->LoadFromFile(fileName);
    } catch (const std::exception&) {
        // A library that cannot be opened is the caller's to drop.
        return nullptr;
    }
    FLibraries.push_back(std::move(library));
    return FLibraries.back().get();
}

void TRepository::Remove(const std::string& fileName)
{
    auto found = std::find_if(FLibraries.begin(), FLibraries.end(),
                              [&](const auto& library) { return library->FFileName == fileName; });
    if (found != FLibraries.end())
        FLibraries.erase(found);
}

void TRepository::RenameLibrary(const std::string& oldFileName, const std::string& newFileName)
{
    if (TLibrary* library = Find(oldFileName))
        library->SetFileName(newFileName);
}
