// Native builds: the host's faults are C++ exceptions.
#include "host/HostGuard.h"

bool GuardedHostCall(void (*call)(void*), void* context)
{
    return HostGuardDetail::CallCatchingExceptions(call, context);
}
