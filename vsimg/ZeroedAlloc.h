// The allocator the decoder runs on: every block comes zero-filled, and one
// block may not exceed the limit set for the decode in progress, so damaged
// data can neither expose stale memory nor inflate into a huge allocation.
#pragma once
#include <cstddef>

void* ZeroedMalloc(size_t size);
void* ZeroedRealloc(void* block, size_t size);
void ZeroedFree(void* block);
// The bytes of every block handed out and not yet freed, on all threads.
size_t ZeroedBytesInUse();

// Sets the largest block allowed on this thread while it lives. Limits nest and
// an inner one never loosens an outer one; without one, blocks are unlimited.
class TAllocationLimit {
public:
    explicit TAllocationLimit(size_t maxBlock);
    ~TAllocationLimit();
    TAllocationLimit(const TAllocationLimit&) = delete;
    TAllocationLimit& operator=(const TAllocationLimit&) = delete;

    // Whether a block was refused for its size: damaged data, not a lack of memory.
    bool Exceeded() const { return FExceeded; }
    // Checks this limit and the outer ones, marking each that refuses.
    bool Allows(size_t size);

private:
    size_t FMaxBlock;
    bool FExceeded = false;
    TAllocationLimit* FOuter;
};
