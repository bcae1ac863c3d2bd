// Writes the fuzzer's seed corpus: one small image of each format the decoder
// knows. Run by hand (`vsimg_fuzz_seeds <folder>`); the files are committed.
#include "tests/vsimg/TestImages.h"
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (TImageFormat format : {TImageFormat::Bmp, TImageFormat::Tga, TImageFormat::Jpeg, TImageFormat::Png}) {
        TTestPicture picture = PatternPicture(8, 6, format == TImageFormat::Png || format == TImageFormat::Tga ? 4 : 3);
        std::vector<uint8_t> bytes = EncodePicture(picture, format);
        std::string path = std::string(argv[1]) + "/seed" + FormatExtension(format);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
