// Thumbnails as PNG files for `mlbtool thumbs`.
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
