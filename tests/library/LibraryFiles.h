// Libraries and library files made for the tests of the library layer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "library/Repository.h"
#include "tests/common/TempFolder.h"

// A material whose name, one pixel and texture name tell it apart.
inline std::unique_ptr<TTfLibMaterial> Material(const std::string& name, uint16_t pixel = 0)
{
    auto m = std::make_unique<TTfLibMaterial>();
    m->FName = name;
    m->FImage[0] = pixel;
    m->FData.Shading = 'm';
    m->FData.Texture.FileName = name + ".bmp";
    m->FData.Texture.Flags = 2;
    return m;
}

inline std::vector<std::string> Names(const TLibrary& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.Count(); ++i)
        names.push_back(library.Items(i)->FName);
    return names;
}

// A library file of materials with these names, saved as the librarian saves.
inline void MakeLibraryFile(const TTempFolder& folder, const std::string& name,
                            const std::vector<std::string>& materials)
{
    TLibrary library;
    for (const std::string& m : materials)
        library.Add(Material(m));
    library.SaveToFile(folder.Path(name));
}
