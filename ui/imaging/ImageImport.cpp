#include "ui/imaging/ImageImport.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

#include <algorithm>
#include <exception>

namespace {
constexpr uint8_t ImageInUse = 2;
}  // namespace

std::vector<std::string> ListImageFiles(const std::string& folder)
{
    std::vector<std::string> names;
    try {
        for (const char* mask : {"*.BMP", "*.TGA", "*.JPG"})
            ListFiles(names, folder, mask, false);
    } catch (const std::exception&) {
        // What was listed before the failure is shown.
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return Platform::CompareText(a, b) < 0; });
    return names;
}

std::string ImportProgressTitle(const std::string& name, int number, int total)
{
    return name + " (" + std::to_string(number) + " of " + std::to_string(total) + ")";
}

std::string ImportFileReference(const std::string& path, bool storeFullPath)
{
    return storeFullPath ? path : ExtractFileName(path);
}

std::unique_ptr<TTfLibMaterial> MakeImportedMaterial(const std::string& name, const TTfMaterialData& templ,
                                                     const std::string& fileReference)
{
    auto material = std::make_unique<TTfLibMaterial>();
    material->FName = name;
    material->FData = templ;
    if (templ.Texture.Flags & ImageInUse)
        material->FData.Texture.FileName = fileReference;
    if (templ.Bump.Flags & ImageInUse)
        material->FData.Bump.FileName = fileReference;
    return material;
}
