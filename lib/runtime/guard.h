// Guarded sections: a function that reads data of uncertain shape runs its body through
// guardedCall. On the target a processor exception inside the body (or anything it calls)
// becomes the result: the exception code, for example 0xC0000005 for an access violation.
// Whatever the body changed before the fault stays changed. Natively the body simply runs:
// the sanitizers and fuzzers show that no fault happens there.
#pragma once
#include <cstdint>

typedef uint32_t (*GuardedBody)(void* context);

// Runs body(context) under a structured exception handler; returns its result or the code
// of the exception that ended it.
extern "C" uint32_t guardedCall(GuardedBody body, void* context);
