// What the image library adds to stb_image: each image is loaded through
// vimg_loadimg (read, header check, decode, colour swap, table) and, in the
// same run, read and decoded by stb_image directly into RGBA. Rounds alternate
// between the two so that both see the same machine. Reported are the best
// round (the code's own cost, least disturbed by other processes) and the median.
// Natively this links the decoding half; on Windows it calls VSIMG32L.DLL.
#include "bench/common/BenchImages.h"
#include "vsimg/VsImg.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

bool LoadThroughLibrary(const std::string& path)
{
    int32_t error = vimgOK;
    vimgHANDLE image = vimg_loadimg(path.c_str(), 0, &error);
    vimg_free_image(image);
    return error == vimgOK;
}

double Milliseconds(const std::function<bool()>& run, bool& ok)
{
    auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TTimes {
    double Best, Median;
};

TTimes Summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

void PrintRow(const char* name, TTimes library, TTimes stb)
{
    std::printf("%-16s %11.3f %10.3f %11.3f %10.3f %8.3fx %7.3fx\n", name, library.Best, library.Median, stb.Best,
                stb.Median, library.Best / stb.Best, library.Median / stb.Median);
}

struct TBenchImage {
    const char* Name;
    TImageFormat Format;
    int Width, Height, Rounds;
};

}

int main()
{
    const TBenchImage images[] = {
        {"JPEG 1024x1024", TImageFormat::Jpeg, 1024, 1024, 51},
        {"BMP 512x512", TImageFormat::Bmp, 512, 512, 101},
        {"TGA 512x512", TImageFormat::Tga, 512, 512, 101},
    };
    std::printf("%-16s %22s %22s %18s\n", "", "vimg_loadimg ms", "stb_image ms", "ratio");
    std::printf("%-16s %11s %10s %11s %10s %9s %8s\n", "image", "best", "median", "best", "median", "best",
                "median");
    TTimes libraryTotal = {0, 0}, stbTotal = {0, 0};
    bool ok = true;
    for (const TBenchImage& image : images) {
        std::string path = WriteTestFile(std::string("bench") + FormatExtension(image.Format),
                                         EncodePicture(PhotoLikePicture(image.Width, image.Height), image.Format, 85));
        LoadThroughLibrary(path);
        DecodeWithStb(path);
        std::vector<double> library, stb;
        for (int round = 0; round < image.Rounds; ++round) {
            // Alternating which goes first, so that neither always finds the other's leftovers.
            if (round % 2 == 0)
                library.push_back(Milliseconds([&] { return LoadThroughLibrary(path); }, ok));
            stb.push_back(Milliseconds([&] { return DecodeWithStb(path); }, ok));
            if (round % 2 == 1)
                library.push_back(Milliseconds([&] { return LoadThroughLibrary(path); }, ok));
        }
        TTimes l = Summary(library), s = Summary(stb);
        libraryTotal = {libraryTotal.Best + l.Best, libraryTotal.Median + l.Median};
        stbTotal = {stbTotal.Best + s.Best, stbTotal.Median + s.Median};
        PrintRow(image.Name, l, s);
    }
    PrintRow("all three", libraryTotal, stbTotal);
    if (!ok)
        std::printf("a load failed\n");
    return ok ? 0 : 1;
}
