#include "hostsim/democontent/GeneratedLibraries.h"

#include "hostsim/democontent/DemoContent.h"
#include "hostsim/democontent/SampleLibraries.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Every sample material that names no image file, rendered once.
std::vector<std::unique_ptr<TTfLibMaterial>> Palette()
{
    TPreviewImages images;
    TPreviewRenderer renderer(images);
    std::vector<std::unique_ptr<TTfLibMaterial>> palette;
    for (const TSampleLibrary& sample : SampleLibraries())
        for (const TSampleMaterial& s : sample.Materials)
            if (!s.Material.TextureFile[0] && !s.Material.BumpFile[0] && !s.Material.EnvrFile[0])
                palette.push_back(MakeLibraryMaterial(s.Name, s.Material, renderer));
    return palette;
}
}  // namespace

std::string GeneratedLibraryName(int number, int libraries)
{
    std::string digits = std::to_string(number);
    const size_t width = std::to_string(libraries).size();
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return "Library " + digits + ".mlb";
}

void WriteGeneratedLibraries(const std::string& folder, int libraries, int materials)
{
    if (libraries < 1 || materials < 0)
        throw std::invalid_argument("a count of libraries from 1 and of materials from 0");
    fs::create_directories(folder);
    const std::vector<std::unique_ptr<TTfLibMaterial>> palette = Palette();
    for (int l = 1; l <= libraries; ++l) {
        TLibrary library;
        for (int m = 1; m <= materials; ++m) {
            // Each library begins at a sample of its own and takes them in turn.
            const TTfLibMaterial& sample = *palette[(static_cast<size_t>(l) * 7 + m) % palette.size()];
            std::unique_ptr<TTfLibMaterial> material = sample.Clone();
            material->FName = sample.FName + " " + std::to_string(l) + "." + std::to_string(m);
            library.Add(std::move(material));
        }
        library.SaveToFile((fs::path(folder) / GeneratedLibraryName(l, libraries)).string());
    }
}
