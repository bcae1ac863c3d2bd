// The loaded images by handle. Handles count up from 1 and are not reused
// while the counter has room, so a stale handle finds nothing instead of a
// newer image.
#pragma once
#include "vsimg/ImageDecoder.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class TImageTable {
public:
    // Returns the new image's handle, or 0 when the table cannot take it.
    int32_t Add(std::unique_ptr<TDecodedImage> image);
    // Runs `use` on the image while no other thread can free it; false when
    // no image has this handle.
    bool Use(int32_t handle, const std::function<void(const TDecodedImage&)>& use);
    void Remove(int32_t handle);

private:
    std::mutex FLock;
    std::unordered_map<int32_t, std::unique_ptr<TDecodedImage>> FImages;
    int32_t FLastHandle = 0;
};

// The library's one table.
TImageTable& LoadedImages();
