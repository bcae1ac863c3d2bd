// The generated pictures of the demo host folder: textures, bump maps and
// environment maps, drawn in code and written as BMP, TGA or JPEG files.
#pragma once
#include "hostsim/RgbImage.h"

#include <string>
#include <vector>

struct TDemoImage {
    std::string Folder;  // subfolder of the host folder, e.g. "textures"
    std::string Name;    // file name; its extension chooses the format
    TRgbImage Picture;
};

std::vector<TDemoImage> DemoImages();
