#include "hostsim/democontent/DemoContent.h"

#include "host/TfMaterial.h"
#include "hostsim/ImageWriter.h"
#include "hostsim/democontent/DemoImages.h"
#include "hostsim/democontent/SampleLibraries.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "ui/main/SavedState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

const char* const ConfiguredTextureFolders[2] = {"maps", "patterns"};

namespace {

const int PreviewWidth = 80, PictureHeight = 76, Block = 74;

// The library record of a host material, made the module's own way: through a
// host material and the wrapper's GetData.
void ReadRecord(const HsimMaterial& m, TTfLibMaterial& target)
{
    tsxMATERIAL handle = 0;
    tsxMaterialCreate(&handle);
    hsim_WriteMaterial(handle, &m);
    TTfMaterial wrapper;
    wrapper.SetHandle(handle);
    target.ReadFromMaterial(wrapper);
    wrapper.DestroyHandle();
}

void WriteLibrary(const TSampleLibrary& sample, TPreviewRenderer& renderer, const std::string& folder)
{
    TLibrary library;
    for (const TSampleMaterial& s : sample.Materials)
        library.Add(MakeLibraryMaterial(s.Name, s.Material, renderer));
    library.SaveToFile((fs::path(folder) / sample.FileName).string());
}

}  // namespace

std::string HostViewOfFolder(const std::string& folder)
{
    std::string path = fs::absolute(folder).lexically_normal().string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    while (path.size() > 1 && path.back() == '\\')
        path.pop_back();
    return "Z:" + path;
}

std::string HostPath(const std::string& hostFolder, const std::string& name)
{
    std::string base = hostFolder;
    if (!base.empty() && base.back() != '\\')
        base += '\\';
    return base + name;
}

std::string TrueSpaceConfig(const std::string& hostFolder)
{
    std::string base = HostPath(hostFolder, "");
    return "; trueSpace configuration of the demo host\r\n"
           "Version 4.3\r\n"
           "ScreenMode 1024 768\r\n"
           "TextureDir " +
           base + ConfiguredTextureFolders[0] + "\\;" + base + ConfiguredTextureFolders[1] + "\\\r\n" +
           "SceneDir " + base + "scenes\\\r\n";
}

void RenderThumbnail(TPreviewRenderer& renderer, const HsimMaterial& material, uint16_t* image)
{
    TRgbImage picture = renderer.Render(material, PreviewWidth, PictureHeight, TRenderPass::Final);
    for (int ty = 0; ty < ThumbSize; ++ty)
        for (int tx = 0; tx < ThumbSize; ++tx) {
            // Average the block's pixels that fall on this thumbnail pixel.
            int x0 = tx * Block / ThumbSize, x1 = (tx + 1) * Block / ThumbSize;
            int y0 = ty * Block / ThumbSize, y1 = (ty + 1) * Block / ThumbSize;
            unsigned sum[3] = {}, count = 0;
            for (int y = y0; y < std::max(y1, y0 + 1); ++y)
                for (int x = x0; x < std::max(x1, x0 + 1); ++x) {
                    const uint8_t* p = picture.At(2 + x, y);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                    ++count;
                }
            image[ty * ThumbSize + tx] = Pack565(static_cast<uint8_t>(sum[0] / count),
                                                 static_cast<uint8_t>(sum[1] / count),
                                                 static_cast<uint8_t>(sum[2] / count));
        }
}

std::unique_ptr<TTfLibMaterial> MakeLibraryMaterial(const std::string& name, const HsimMaterial& material,
                                                    TPreviewRenderer& renderer)
{
    auto made = std::make_unique<TTfLibMaterial>();
    made->FName = name;
    ReadRecord(material, *made);
    RenderThumbnail(renderer, material, made->FImage);
    return made;
}

void GenerateDemoContent(const std::string& folder, const std::string& hostFolder)
{
    fs::create_directories(folder);
    std::vector<std::string> imageFolders;
    for (const TDemoImage& image : DemoImages()) {
        fs::path sub = fs::path(folder) / image.Folder;
        fs::create_directories(sub);
        if (!WriteImageFile((sub / image.Name).string(), image.Picture))
            throw std::runtime_error("cannot write " + (sub / image.Name).string());
        std::string subFolder = sub.string() + "/";
        if (std::find(imageFolders.begin(), imageFolders.end(), subFolder) == imageFolders.end())
            imageFolders.push_back(subFolder);
    }
    std::ofstream config(fs::path(folder) / "Truespac.cfg", std::ios::binary);
    config << TrueSpaceConfig(hostFolder);
    if (!config.flush())
        throw std::runtime_error("cannot write " + (fs::path(folder) / "Truespac.cfg").string());
    // Thumbnails were made where every picture was at hand, also those a
    // library names by a path that does not exist here.
    TPreviewImages images;
    images.SetSearchFolders(imageFolders);
    TPreviewRenderer renderer(images);
    for (const TSampleLibrary& sample : SampleLibraries())
        WriteLibrary(sample, renderer, folder);
    WriteDemoState(folder, hostFolder);
}

void WriteDemoState(const std::string& folder, const std::string& hostFolder)
{
    auto page = std::make_unique<TLibPage>();
    page->FName = "Page 1";
    for (const TSampleLibrary& sample : SampleLibraries())
        page->Add(HostPath(hostFolder, sample.FileName));
    page->Sort();
    TSavedState state;
    state.Pages.push_back(std::move(page));
    fs::path file = fs::path(folder) / "Quillmere.bin";
    fs::remove(file);
    SaveStateFile(file.string(), state);
    if (!fs::exists(file))
        throw std::runtime_error("cannot write " + file.string());
}
