// The shipped platform layer: each function forwards to the Win32 call of the
// same name, as platform/calls.list gives it, and decides nothing.
#include "platform/platform.h"

namespace platform {

#define DOZOVA_FORWARD_CALL(name, can_fail, result, parameters, arguments, body, failure) \
    result name parameters { body }
DOZOVA_PLATFORM_CALLS(DOZOVA_FORWARD_CALL)
#undef DOZOVA_FORWARD_CALL

}  // namespace platform
