#include "rtl/MemoryLimit.h"

#include <new>

namespace {
size_t Left = NoMemoryLimit;
}  // namespace

void SetMemoryLimit(size_t bytes)
{
    Left = bytes;
}

void TakeMemory(size_t bytes)
{
    if (Left == NoMemoryLimit)
        return;
    if (bytes > Left)
        throw std::bad_alloc();
    Left -= bytes;
}
