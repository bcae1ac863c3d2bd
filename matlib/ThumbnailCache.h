// The pixels of located thumbnails read to be drawn, kept for all libraries
// within one budget of memory, the least recently used first out, so that
// showing a page costs memory for what is on the screen, not for its files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "matlib/Thumbnail.h"
#include "rtl/PictureBudget.h"

class TThumbnailCache {
public:
    explicit TThumbnailCache(size_t limit);
    ~TThumbnailCache();
    TThumbnailCache(const TThumbnailCache&) = delete;
    TThumbnailCache& operator=(const TThumbnailCache&) = delete;

    // Calls draw with the pixels of each thumbnail, in turn, reading those
    // that lie in a file and are not kept yet (a file at one opening); the
    // pixels are valid during the call. False when some could not be read,
    // their file being another version now: draw is not called for those.
    // Memory running out is raised (std::bad_alloc).
    using TDraw = std::function<void(size_t index, const uint16_t* pixels)>;
    bool Draw(const std::vector<const TThumbnail*>& thumbnails, const TDraw& draw);

    // The pixels kept of thumbnails located in file go: no thumbnail refers
    // to that file any more.
    void ForgetFile(const TThumbnailFile& file);

    size_t Used() const { return FBudget.Used(); }
    size_t Limit() const { return FBudget.Limit(); }
    // A smaller budget gives way at once.
    void SetLimit(size_t limit) { FBudget.SetLimit(limit); }

private:
    using TKey = std::pair<const TThumbnailFile*, int64_t>;
    class TEntry;
    const uint16_t* Find(const TThumbnail& thumbnail);
    // The pixels of thumbnails[indexes], which lie in file, read at one
    // opening; none when the file is another version now.
    std::vector<std::unique_ptr<TEntry>> Read(const TThumbnailFile& file,
                                              const std::vector<const TThumbnail*>& thumbnails,
                                              const std::vector<size_t>& indexes);
    void Forget(const TKey& key);

    TPictureBudget FBudget;
    std::map<TKey, std::unique_ptr<TEntry>> FEntries;
};

// The one cache of the module's thumbnails.
TThumbnailCache& ThumbnailCache();
// ThumbnailCache().ForgetFile(file), also for a library freed after the cache
// went with the module (there is nothing to forget then).
void ForgetThumbnailFile(const TThumbnailFile& file);
