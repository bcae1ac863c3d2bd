// The allocator the decoder runs on: every block comes zero-filled, and one
// block may not exceed the limit set for the decode in progress, so damaged
// data can neither expose stale memory nor inflate into a huge allocation.
#pragma once
#include <cstddef>

void* ZeroedMalloc(size_t size);
void* ZeroedRealloc(void* block, size_t size);
void ZeroedFree(void* block);

// Sets the largest block allowed on this thread while it lives; without one,
// blocks are unlimited.
class TAllocationLimit {
public:
    explicit TAllocationLimit(size_t maxBlock);
    ~TAllocationLimit();
    TAllocationLimit(const TAllocationLimit&) = delete;
    TAllocationLimit& operator=(const TAllocationLimit&) = delete;

private:
    size_t FPrevious;
};
