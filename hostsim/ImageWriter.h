// Writes pictures as image files; the format follows the file name's
// extension: .png, .bmp, .tga or .jpg.
#pragma once
#include "hostsim/RgbImage.h"

#include <string>

// False when the extension is none of those or the file cannot be written.
bool WriteImageFile(const std::string& path, const TRgbImage& picture);
