/*
 * Fills a caller's fixed-size buffer with zero-terminated text, either formatted from three
 * numbers or copied from a counted string.
 */
#include "app/status_line.h"

#include "lib/format/format.h"

Status formatStatusLine(const char16_t* countedFormat, uint32_t characters, uint32_t glyphs,
                        uint32_t cmapFormat, char16_t* line) {
  line[0] = 0;
  if (countedFormat == nullptr) return StatusInvalidParameter;
  const FormatSlot slots[3] = {characters, glyphs, cmapFormat};
  const FormatArguments arguments = {3, countedFormat, slots};
  uint32_t bytes = 0;
  // One unit stays free for the terminator, which the wide engine does not write.
  Status status = formatWideBounded(line, StatusLineUnits - 1, &bytes, &arguments);
  // The engine reports bytes: 20 bytes put the terminator at line[10]. After a failure it goes to
  // line[0], which hides partial output.
  line[status == StatusOk ? bytes / 2 : 0] = 0;
  return status;
}

void copyStatusLine(const char16_t* counted, char16_t* line) {
  // The count includes its own unit, so 6 means 5 units of text; null or a count of 0 gives an
  // empty line.
  uint32_t units = counted && counted[0] ? counted[0] - 1u : 0u;
  if (units > StatusLineUnits - 1) units = StatusLineUnits - 1;
  for (uint32_t i = 0; i < units; ++i) line[i] = counted[1 + i];
  line[units] = 0;
}
