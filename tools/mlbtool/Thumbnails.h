// Pictures as PNG files: thumbnails for `mlbtool thumbs`, contact sheets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "matlib/LibMaterial.h"

// "007_Oak Bark.png": the index, then the name with every character that is
// not safe in a file name on Windows or POSIX replaced by '_'.
std::string ThumbnailFileName(int index, const std::string& name);
// The 56 x 56 thumbnail as a 24-bit PNG, channels widened as the file does.
std::vector<uint8_t> ThumbnailPng(const TTfLibMaterial& material);
// A picture of 24-bit pixels (red first, rows top first) as a PNG; empty
// when it cannot be encoded.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgb);
