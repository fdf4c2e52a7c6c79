/*
 * Calls the body with no handler around it, so a fault is not turned into a result.
 */
#include "lib/runtime/guard.h"

extern "C" uint32_t guardedCall(GuardedBody body, void* context) { return body(context); }
