// Windows: an injected fault is a real access violation, as a broken host
// would raise, so the module's guards are proven against hardware faults.
#include "hostsim/HostModel.h"

#include <cstdint>

namespace {
volatile uintptr_t FaultAddress = 0;  // volatile: the compiler must emit a real store
}

void RaiseHostFault(const char*)
{
    *reinterpret_cast<volatile int*>(FaultAddress) = 0;
    __builtin_trap();
}
