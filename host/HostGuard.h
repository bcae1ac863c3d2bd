// The one guard every call into the host runs in. A host that throws a C++
// exception, or on 32-bit Windows raises a hardware fault (structured
// exception), ends the call; the guard swallows it and reports failure.
#pragma once
#include <type_traits>

// Runs call(context); false when it raised. The guarded region must hold only
// the bare host call: a fault leaves it without running destructors.
bool GuardedHostCall(void (*call)(void*), void* context);

template <typename Call>
bool GuardedHostCall(Call&& call)
{
    using TCall = std::remove_reference_t<Call>;
    static_assert(std::is_invocable_v<TCall&>);
    return GuardedHostCall([](void* context) { (*static_cast<TCall*>(context))(); },
                           const_cast<void*>(static_cast<const void*>(&call)));
}

namespace HostGuardDetail {
// The C++ half of the guard, shared by both builds.
bool CallCatchingExceptions(void (*call)(void*), void* context) noexcept;
}  // namespace HostGuardDetail
