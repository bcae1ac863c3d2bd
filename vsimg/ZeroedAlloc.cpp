// Each block carries its size in a header, so that growing it can zero exactly
// the new part. The header is 16 bytes to keep malloc's alignment.
#include "vsimg/ZeroedAlloc.h"
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t HeaderSize = 16;
// Head of this thread's chain of limits, innermost first, linked through FOuter.
thread_local TAllocationLimit* ActiveLimit = nullptr;
std::atomic<size_t> BytesInUse{0};

bool Allowed(size_t size)
{
    // The first test keeps size + HeaderSize from wrapping: SIZE_MAX - 7 would otherwise become a
    // request for 8 bytes. A size refused there never reaches Allows, so no limit is marked.
    return size <= SIZE_MAX - HeaderSize && (!ActiveLimit || ActiveLimit->Allows(size));
}

size_t& StoredSize(void* block)
{
    return *reinterpret_cast<size_t*>(static_cast<unsigned char*>(block) - HeaderSize);
}

}

void* ZeroedMalloc(size_t size)
{
    if (!Allowed(size))
        return nullptr;
    auto* raw = static_cast<unsigned char*>(std::calloc(1, size + HeaderSize));
    if (!raw)
        return nullptr;
    void* block = raw + HeaderSize;
    StoredSize(block) = size;
    BytesInUse += size;
    return block;
}

void* ZeroedRealloc(void* block, size_t size)
{
    if (!block)
        return ZeroedMalloc(size);
    if (!Allowed(size))
        return nullptr;
    // Must be read before realloc, which may move the block and free the old header.
    size_t oldSize = StoredSize(block);
    auto* raw = static_cast<unsigned char*>(std::realloc(static_cast<unsigned char*>(block) - HeaderSize,
                                                         size + HeaderSize));
    // On failure the old block is untouched and still the caller's to free.
    if (!raw)
        return nullptr;
    void* grown = raw + HeaderSize;
    // Growing from 100 to 160 bytes clears 60 at offset 100; shrinking clears nothing.
    if (size > oldSize)
        std::memset(static_cast<unsigned char*>(grown) + oldSize, 0, size - oldSize);
    StoredSize(grown) = size;
    BytesInUse += size;
    BytesInUse -= oldSize;
    return grown;
}

void ZeroedFree(void* block)
{
    if (!block)
        return;
    BytesInUse -= StoredSize(block);
    std::free(static_cast<unsigned char*>(block) - HeaderSize);
}

size_t ZeroedBytesInUse()
{
    return BytesInUse;
}

TAllocationLimit::TAllocationLimit(size_t maxBlock) : FMaxBlock(maxBlock), FOuter(ActiveLimit)
{
    ActiveLimit = this;
}

TAllocationLimit::~TAllocationLimit()
{
    // Correct only if limits end in reverse order of creation, on the thread that made them.
    ActiveLimit = FOuter;
}

bool TAllocationLimit::Allows(size_t size)
{
    // Asked before the own check so that outer limits are marked too: with 100 outside and 50
    // inside, 80 marks the inner one, 120 both.
    bool allowed = !FOuter || FOuter->Allows(size);
    if (size <= FMaxBlock)
        return allowed;
    FExceeded = true;
    return false;
}
