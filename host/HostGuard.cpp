#include "host/HostGuard.h"

namespace HostGuardDetail {

bool CallCatchingExceptions(void (*call)(void*), void* context) noexcept
{
    try {
        call(context);
        return true;
    } catch (...) {
        // A failing host call is ignored by design; the caller sees `false`.
        return false;
    }
}

}  // namespace HostGuardDetail
