/*
 * Keeps decoded images in a map behind one mutex; callers hold integer handles, not pointers.
 */
#include "vsimg/ImageTable.h"

int32_t TImageTable::Add(std::unique_ptr<TDecodedImage> image)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (FImages.size() >= size_t(INT32_MAX))
        return 0;
    // Wraps from INT32_MAX to 1; the size check above leaves at least one handle free, so the loop
    // ends.
    do
        FLastHandle = FLastHandle == INT32_MAX ? 1 : FLastHandle + 1;
    while (FImages.count(FLastHandle) != 0);
    FImages.emplace(FLastHandle, std::move(image));
    return FLastHandle;
}

bool TImageTable::Use(int32_t handle, const std::function<void(const TDecodedImage&)>& use)
{
    std::lock_guard<std::mutex> guard(FLock);
    auto found = FImages.find(handle);
    if (found == FImages.end())
        return false;
    // `use` must not call this table's methods: the mutex held here is not recursive.
    use(*found->second);
    return true;
}

void TImageTable::Remove(int32_t handle)
{
    // Outlives the guard below, so the pixels are freed after unlocking.
    std::unique_ptr<TDecodedImage> image;
    {
        std::lock_guard<std::mutex> guard(FLock);
        auto found = FImages.find(handle);
        if (found == FImages.end())
            return;
        image = std::move(found->second);
        FImages.erase(found);
    }
}

TImageTable& LoadedImages()
{
    static TImageTable table;
    return table;
}
