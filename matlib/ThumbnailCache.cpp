#include "matlib/ThumbnailCache.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
// About twice the thumbnails a large screen shows at their own size.
constexpr size_t DefaultLimit = 4u << 20;
}  // namespace

class TThumbnailCache::TEntry : public TPictureBudget::TEntry {
public:
    TEntry(TThumbnailCache& cache, const TThumbnail& thumbnail)
        : FCache(cache), FFile(thumbnail.File()), FKey(FFile.get(), thumbnail.Place())
    {
    }
    uint16_t Pixels[ThumbPixels];
    const TKey& Key() const { return FKey; }

protected:
    // Frees the entry itself; the budget no longer holds it.
    void Evict() override { FCache.Forget(FKey); }

private:
    TThumbnailCache& FCache;
    std::shared_ptr<const TThumbnailFile> FFile;  // keeps the key's file from being another one
    TKey FKey;
};

TThumbnailCache::TThumbnailCache(size_t limit) : FBudget(limit) {}

TThumbnailCache::~TThumbnailCache() = default;

const uint16_t* TThumbnailCache::Find(const TThumbnail& thumbnail)
{
    auto found = FEntries.find(TKey(thumbnail.File().get(), thumbnail.Place()));
    if (found == FEntries.end())
        return nullptr;
    FBudget.Touch(*found->second);
    return found->second->Pixels;
}

void TThumbnailCache::Forget(const TKey& key)
{
    FEntries.erase(key);
}

void TThumbnailCache::ForgetFile(const TThumbnailFile& file)
{
    auto first = FEntries.lower_bound(TKey(&file, std::numeric_limits<int64_t>::min()));
    auto last = first;
    while (last != FEntries.end() && last->first.first == &file)
        ++last;
    FEntries.erase(first, last);  // each entry gives its room back as it goes
}

std::vector<std::unique_ptr<TThumbnailCache::TEntry>> TThumbnailCache::Read(
    const TThumbnailFile& file, const std::vector<const TThumbnail*>& thumbnails, const std::vector<size_t>& indexes)
{
    std::vector<std::unique_ptr<TEntry>> entries;
    try {
        TThumbnailReader reader(file);
        for (size_t i : indexes) {
            auto entry = std::make_unique<TEntry>(*this, *thumbnails[i]);
            reader.Read(thumbnails[i]->Place(), entry->Pixels);
            entries.push_back(std::move(entry));
        }
        if (reader.StillAsLocated())
            return entries;
    } catch (const EThumbnailFileChanged&) {
    }
    return {};
}

bool TThumbnailCache::Draw(const std::vector<const TThumbnail*>& thumbnails, const TDraw& draw)
{
    bool all = true;
    const size_t chunk = std::max<size_t>(1, FBudget.Limit() / 2 / ThumbBytes);
    for (size_t first = 0; first < thumbnails.size(); first += chunk) {
        const size_t last = std::min(thumbnails.size(), first + chunk);
        std::vector<const uint16_t*> pixels(last - first, nullptr);
        // What the file must give, by file: a library's thumbnails lie in one.
        std::map<const TThumbnailFile*, std::vector<size_t>> missing;
        for (size_t i = first; i < last; ++i) {
            const TThumbnail& t = *thumbnails[i];
            pixels[i - first] = t.Located() ? Find(t) : t.data();
            if (!pixels[i - first])
                missing[t.File().get()].push_back(i);
        }
        std::vector<std::unique_ptr<TEntry>> read;
        for (const auto& [file, indexes] : missing) {
            std::vector<std::unique_ptr<TEntry>> entries = Read(*file, thumbnails, indexes);
            for (size_t k = 0; k < entries.size(); ++k)
                pixels[indexes[k] - first] = entries[k]->Pixels;
            std::move(entries.begin(), entries.end(), std::back_inserter(read));
        }
        for (size_t i = first; i < last; ++i) {
            if (pixels[i - first])
                draw(i, pixels[i - first]);
            else
                all = false;
        }
        for (std::unique_ptr<TEntry>& entry : read) {
            if (!FBudget.Reserve(*entry, ThumbBytes))
                continue;
            TKey key = entry->Key();
            FEntries[key] = std::move(entry);
        }
    }
    return all;
}

namespace {
// Whether the module's cache exists: made on first use, it goes at the
// module's end, possibly before the last library.
bool CacheAlive = false;

class TModuleCache : public TThumbnailCache {
public:
    TModuleCache() : TThumbnailCache(DefaultLimit) { CacheAlive = true; }
    ~TModuleCache() { CacheAlive = false; }
};
}  // namespace

TThumbnailCache& ThumbnailCache()
{
    static TModuleCache cache;
    return cache;
}

void ForgetThumbnailFile(const TThumbnailFile& file)
{
    if (CacheAlive)
        ThumbnailCache().ForgetFile(file);
}
