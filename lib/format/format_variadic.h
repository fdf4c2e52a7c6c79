// The slots of a variadic entry point.
#pragma once
#include <cstdarg>

#include "lib/format/format.h"

// Returns the slots of the variable arguments that the list starts at. On the 32-bit target
// each slot is one 32-bit argument on the stack after the format, so the list is the slot
// array itself and copy is not used. Natively the count arguments (each a FormatSlot) are
// copied into copy (FormatVariadicSlots entries); null when there are more.
const FormatSlot* variadicSlots(va_list list, uint32_t count, FormatSlot* copy);
