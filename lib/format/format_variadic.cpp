// Slots of the variadic entry points (see format_variadic.h). The list stays valid because
// the entry point that started it is still running while the engine reads the slots.
#include "lib/format/format_variadic.h"

#if defined(_WIN32) && defined(__i386__)
const FormatSlot* variadicSlots(va_list list, uint32_t, FormatSlot*) {
  static_assert(sizeof(FormatSlot) == 4, "one 32-bit slot per argument");
  return reinterpret_cast<const FormatSlot*>(list);
}
#else
const FormatSlot* variadicSlots(va_list list, uint32_t count, FormatSlot* copy) {
  if (count > FormatVariadicSlots) return nullptr;
  for (uint32_t i = 0; i < count; i++) copy[i] = va_arg(list, FormatSlot);
  return copy;
}
#endif
