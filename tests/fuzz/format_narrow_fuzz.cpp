// Fuzzer of the narrow engine: arbitrary formats and slots into a bounded destination whose
// guard zone must stay untouched; every call must end with 0 or 87.
#include <cstdlib>

#include "tests/fuzz/format_fuzz_input.h"

using namespace formatfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  Input input;
  if (!readInput(data, size, &arena, &input)) return 0;
  std::vector<char> format(input.format.begin(), input.format.end());
  format.push_back(0);
  std::vector<uint8_t> out(input.capacity + GuardBytes, GuardValue);
  uint32_t length = 0xFFFFFFFFu;
  FormatArguments arguments = {input.count, format.data(), input.slots};
  uint32_t status = formatNarrowBounded(reinterpret_cast<char*>(out.data()), input.capacity,
                                        &length, &arguments);
  if (status != 0 && status != 87) abort();
  if (status == 0 && (length == 0 || length > input.capacity || out[length - 1] != 0)) abort();
  if (status != 0 && length != 0xFFFFFFFFu) abort();
  for (size_t i = input.capacity; i < out.size(); i++) {
    if (out[i] != GuardValue) abort();
  }
  return 0;
}
