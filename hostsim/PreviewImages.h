// Finds and decodes the image files a host material names (texture, bump,
// environment), for the preview renderer. Decoded pictures are kept by name,
// so a material that is rendered again costs no second decoding.
#pragma once
#include "hostsim/RgbImage.h"

#include <map>
#include <string>
#include <vector>

class TPreviewImages {
public:
    // Folders (with a trailing separator) tried with the bare file name when
    // the name as given is not a readable image.
    void SetSearchFolders(std::vector<std::string> folders);
    // The decoded image, or nullptr when it cannot be found or decoded.
    const TRgbImage* Find(const std::string& name);

private:
    std::vector<std::string> FFolders;
    std::map<std::string, TRgbImage> FCache;  // an empty picture records a failure
};

// Decodes a BMP, TGA or JPEG file (any format the decoder knows); false when
// the file cannot be read or decoded, or is larger than 8192 pixels a side.
bool LoadImageFile(const std::string& path, TRgbImage& image);
