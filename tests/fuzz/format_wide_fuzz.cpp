// Fuzzer of the wide engine: the format's units (two input bytes each) become a counted string;
// the destination is bounded with a guard zone; every call must end with 0 or 87.
#include <cstdlib>

#include "tests/fuzz/format_fuzz_input.h"

using namespace formatfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  Input input;
  if (!readInput(data, size, &arena, &input)) return 0;
  size_t units = input.format.size() / 2;
  if (units > 0xFFFE) return 0;
  std::vector<char16_t> counted(units + 2, 0);
  counted[0] = static_cast<char16_t>(units + 1);
  if (units != 0) memcpy(counted.data() + 1, input.format.data(), units * 2);
  std::vector<char16_t> out(input.capacity + GuardBytes, 0xA5A5);
  uint32_t length = 0xFFFFFFFFu;
  FormatArguments arguments = {input.count, counted.data(), input.slots};
  uint32_t status = formatWideBounded(out.data(), input.capacity, &length, &arguments);
  if (status != 0 && status != 87) abort();
  if (status == 0 && (length % 2 != 0 || length / 2 > input.capacity)) abort();
  if (status != 0 && length != 0xFFFFFFFFu) abort();
  for (size_t i = input.capacity; i < out.size(); i++) {
    if (out[i] != 0xA5A5) abort();
  }
  return 0;
}
