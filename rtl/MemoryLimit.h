// How much memory the library layer may still take for what it reads: none
// is set in the module, where memory runs out only when the process's does; a
// test sets a limit to run a read out of memory part way, with the same
// std::bad_alloc that the allocator would raise.
#pragma once
#include <cstddef>

// Bytes that may be taken from now on; NoMemoryLimit lifts the limit.
constexpr size_t NoMemoryLimit = static_cast<size_t>(-1);
void SetMemoryLimit(size_t bytes);
// Called before memory for something read is taken; raises std::bad_alloc
// when the limit would be passed.
void TakeMemory(size_t bytes);
