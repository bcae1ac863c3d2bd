// The image import of 100 images of 512 by 512 pixels (34 BMP, 33 TGA and 33
// JPEG files) through the import window opened from the main window, against
// decoding the same files with bare stb_image in the same run. Rounds
// alternate between the two; printed are the best and the median round of
// each and their ratios.
#include "bench/common/BenchImages.h"
#include "bench/common/MainWindowSession.h"
#include "ui/imaging/ImageLibrary.h"
#include "ui/imaging/LoadedImage.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/MaterialClipboard.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int ImageCount = 100, ImageSide = 512, Rounds = 7;

double Milliseconds(const std::function<void()>& work)
{
    double start = Now();
    work();
    return Now() - start;
}

std::vector<std::string> WriteImages(const std::string& folder)
{
    const TImageFormat formats[] = {TImageFormat::Bmp, TImageFormat::Tga, TImageFormat::Jpeg};
    std::vector<std::string> paths;
    for (int i = 0; i < ImageCount; ++i) {
        TImageFormat format = formats[i % 3];
        std::vector<uint8_t> bytes = EncodePicture(PhotoLikePicture(ImageSide, ImageSide, 1000 + i), format, 85);
        std::string path = folder + "\\image" + std::to_string(100 + i) + FormatExtension(format);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        paths.push_back(path);
    }
    return paths;
}

// One import: the window opened on the folder, every image checked, the
// options applied unchanged, and the import run to its end.
double Import(TMainForm& form, const std::string& folder)
{
    form.ImportTexturesItemClick(nullptr);
    TTextureForm* import = TextureForm;
    import->DirectoryListBox->SetDirectory(folder);
    import->CheckAllButtonClick(nullptr);
    Pump();
    double ms = Milliseconds([&] { import->CopyButtonClick(nullptr); });
    Pump();  // the window frees itself
    if (MaterialClipboard.size() != ImageCount)
        std::printf("the import made %zu materials\n", MaterialClipboard.size());
    return ms;
}

// What the import cannot do without: each file loaded through the image
// library, drawn once into a picture of the preview's size and once into a
// thumbnail of the import's format, with no window.
double LoadAndStretchAll(const std::vector<std::string>& paths, TImageSize preview)
{
    TBitmap previewPicture(preview.Width, preview.Height, pf32bit), thumbnail(ThumbSize, ThumbSize, pf16bit);
    TBitmapCanvas previewCanvas(previewPicture), thumbnailCanvas(thumbnail);
    return Milliseconds([&] {
        for (const std::string& path : paths) {
            TLoadedImage image = TLoadedImage::Load(path);
            image.Display(nullptr, previewCanvas.Handle(), 0, 0, preview.Width, preview.Height);
            image.Display(nullptr, thumbnailCanvas.Handle(), 3, 3, ThumbSize - 6, ThumbSize - 6);
        }
    });
}

double DecodeAll(const std::vector<std::string>& paths)
{
    return Milliseconds([&] {
        for (const std::string& path : paths)
            if (!DecodeWithStb(path))
                std::printf("stb_image failed on %s\n", path.c_str());
    });
}

// The image library as the module uses it, with the time spent in each call.
class TTimedImageLibrary : public TImageLibrary {
public:
    TTimedImageLibrary() : FInner(DefaultImageLibrary()) { SetImageLibrary(this); }
    ~TTimedImageLibrary() override { SetImageLibrary(nullptr); }
    vimgHANDLE LoadImg(const char* path, int32_t& error) override
    {
        vimgHANDLE image = 0;
        Load += Milliseconds([&] { image = FInner.LoadImg(path, error); });
        return image;
    }
    void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) override
    {
        FInner.BitmapInfo(image, width, height);
    }
    void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                 int32_t height) override
    {
        const bool preview = width > 56;
        ++(preview ? Previews : Thumbnails);
        if (preview)
            PreviewSize = {width, height};
        (preview ? Preview : Thumbnail) += Milliseconds([&] { FInner.Display(image, window, dc, x, y, width, height); });
    }
    void FreeImage(vimgHANDLE image) override
    {
        Free += Milliseconds([&] { FInner.FreeImage(image); });
    }
    double Load = 0, Preview = 0, Thumbnail = 0, Free = 0;
    int Previews = 0, Thumbnails = 0;
    TImageSize PreviewSize;

private:
    TImageLibrary& FInner;
};

struct TTimes {
    double Best, Median;
};

TTimes Summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}
}  // namespace

int main()
{
    std::string folder = BenchFolder("qm_bench_import");
    std::string images = folder + "\\images";
    CreateDirectoryA(images.c_str(), nullptr);
    std::vector<std::string> paths = WriteImages(images);

    auto librarian = std::make_unique<TMainWindowSession>(folder);
    TMainForm& form = librarian->Form();
    // The options dialog is answered with "&Apply" at once.
    TForm::SetModalHook([](TForm&) { return static_cast<int>(mrYes); });

    // Warm-up: the files in the cache, the image library loaded.
    Import(form, images);
    TImageSize preview;
    {
        TTimedImageLibrary timed;
        double whole = Import(form, images);
        std::printf("one import: %.1f ms, of which in the image library: load %.1f, preview %.1f, thumbnail %.1f, "
                    "free %.1f (%d previews, %d thumbnails drawn)\n",
                    whole, timed.Load, timed.Preview, timed.Thumbnail, timed.Free, timed.Previews, timed.Thumbnails);
        preview = timed.PreviewSize;
        std::printf("the preview's picture: %d x %d pixels\n", preview.Width, preview.Height);
    }
    DecodeAll(paths);
    std::vector<double> import, stb, floor;
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0)
            import.push_back(Import(form, images));
        stb.push_back(DecodeAll(paths));
        floor.push_back(LoadAndStretchAll(paths, preview));
        if (round % 2 == 1)
            import.push_back(Import(form, images));
    }
    TTimes i = Summary(import), s = Summary(stb), f = Summary(floor);
    std::printf("%-44s %10s %10s\n", "100 images of 512 x 512", "best ms", "median ms");
    std::printf("%-44s %10.1f %10.1f\n", "import (Copy Checked to Clipboard)", i.Best, i.Median);
    std::printf("%-44s %10.1f %10.1f\n", "bare stb_image decode", s.Best, s.Median);
    std::printf("%-44s %10.1f %10.1f\n", "load + preview and thumbnail stretch, no window", f.Best, f.Median);
    double ratio = i.Best / s.Best;
    std::printf("%-44s %10.2f %10.2f  (target <= 1.5: %s)\n", "ratio", ratio, i.Median / s.Median,
                ratio <= 1.5 ? "met" : "MISSED");
    std::printf("%-44s %10.2f %10.2f\n", "load and stretches / bare decode", f.Best / s.Best, f.Median / s.Median);
    std::printf("%-44s %10.2f %10.2f\n", "import / load and stretches", i.Best / f.Best, i.Median / f.Median);

    TForm::SetModalHook(nullptr);
    librarian.reset();
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    RemoveDirectoryA(images.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
