// While it lives, the library layer may take only so many bytes more for what
// it reads; past them reading raises std::bad_alloc.
#pragma once
#include "rtl/MemoryLimit.h"

class TMemoryLimit {
public:
    explicit TMemoryLimit(size_t bytes) { SetMemoryLimit(bytes); }
    ~TMemoryLimit() { SetMemoryLimit(NoMemoryLimit); }
    TMemoryLimit(const TMemoryLimit&) = delete;
    TMemoryLimit& operator=(const TMemoryLimit&) = delete;
};
