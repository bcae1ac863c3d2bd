#include "hostsim/democontent/DemoContent.h"

#include "host/TfMaterial.h"
#include "hostsim/ImageWriter.h"
#include "hostsim/democontent/DemoImages.h"
#include "hostsim/democontent/SampleLibraries.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "library/Repository.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The block starts at column 2 and row 0 of the rendered picture, so it covers columns 2 to 75 and
// rows 0 to 73, which fits inside 80 x 76.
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
    // The wrapper works on the handle created above, so the handle is released after the record
    // has been read from it.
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
    return StripTrailingBackslash(Platform::FullPath(folder));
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
            // Shrinking 74 pixels to 56 gives ranges of one or two source pixels: thumbnail column
            // 2 reads block column 2, column 3 averages block columns 3 and 4. The std::max keeps
            // a range from being empty, so `count` is not zero in the division below.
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
    RenderThumbnail(renderer, material, made->FImage.data());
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
    // Thumbnails were made where every picture was at hand, also those a
    // library names by a path that does not exist here.
    TPreviewImages images;
    images.SetSearchFolders(imageFolders);
    TPreviewRenderer renderer(images);
    for (const TSampleLibrary& sample : SampleLibraries())
        WriteLibrary(sample, renderer, folder);
    WriteDemoFolder(folder, hostFolder);
}
