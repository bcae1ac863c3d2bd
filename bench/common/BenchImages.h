// What the image benchmarks share: pictures that compress like photographs,
// and the bare decode by stb_image that the image library is set against.
#pragma once
#include "tests/vsimg/TestImages.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// Smooth gradients with a little noise: compresses like a photograph.
inline TTestPicture PhotoLikePicture(int width, int height, unsigned seed = 1234)
{
    TTestPicture picture{width, height, 3, {}};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int base[3] = {x * 255 / width, y * 255 / height, ((x + y) / 8) % 256};
            for (int c : base)
                picture.Pixels.push_back(uint8_t(std::clamp(c + noise(random), 0, 255)));
        }
    return picture;
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    std::fseek(f, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        bytes.clear();
    std::fclose(f);
    return bytes;
}

// The file read into memory and decoded by stb_image into four channels.
inline bool DecodeWithStb(const std::string& path)
{
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    stbi_image_free(pixels);
    return pixels != nullptr;
}
