// The view's selection is a run of whole lines: [selectionStart - 1, selectionEnd - 1), or
// none when selectionStart is 0. Select all is the run of every line.
#include "lib/odc/view_selection.h"

#include "lib/odc/text_block.h"

namespace {

// Zero-based, unlike the stored selection, whose fields are one higher so that 0 can mean none.
struct LineRun {
  uint32_t first;
  uint32_t count;
};

// The selected run, cut to the lines that exist.
LineRun selectedRun(const TextBlock* text) {
  if (text->selectionStart == 0 || !text->lineStore || text->lineCount == 0) return {0, 0};
  uint32_t first = text->selectionStart - 1;
  // An end of 0 would wrap to a huge value when decremented. Start 2 and end 5 in a text of 3
  // lines give first 1 and end 4, cut to 3: the run {1, 2}.
  uint32_t end = text->selectionEnd > 0 ? text->selectionEnd - 1 : 0;
  if (end > text->lineCount) end = text->lineCount;
  if (first >= end) return {0, 0};
  return {first, end - first};
}

// Lines vary in length, so the store is walked from its start; index must be below lineCount.
StoredLine lineAt(const TextBlock* text, uint32_t index) {
  StoredLine line = firstStoredLine(text->lineStore);
  for (uint32_t i = 0; i < index; ++i) line = nextStoredLine(line);
  return line;
}

} // namespace

void selectAllLines(TextBlock* text) {
  if (text->lineCount == 0) {
    clearSelection(text);
    return;
  }
  text->selectionStart = 1;
  text->selectionEnd = text->lineCount + 1;
}

void selectLineRun(TextBlock* text, uint32_t a, uint32_t b) {
  if (text->lineCount == 0) {
    clearSelection(text);
    return;
  }
  // With 3 lines, a = 4 and b = 1 give low 1 and high 2, stored as 2 and 4. When both lie past the
  // end, the last line is selected.
  uint32_t low = a < b ? a : b, high = a < b ? b : a;
  if (high >= text->lineCount) high = text->lineCount - 1;
  if (low > high) low = high;
  text->selectionStart = low + 1;
  text->selectionEnd = high + 2;
}

void clearSelection(TextBlock* text) {
  text->selectionStart = 0;
  text->selectionEnd = 0;
}

bool viewLineSelected(const TextBlock* text, uint32_t index) {
  return text->selectionStart != 0 && text->selectionStart - 1 <= index &&
         index + 1 < text->selectionEnd;
}

uint32_t lineAtPoint(const TextBlock* text, int32_t y) {
  if (text->lineCount == 0) return 0;
  int32_t pitch = text->linePitch > 0 ? text->linePitch : 1;
  int64_t row = y < 0 ? 0 : y / pitch;
  int64_t visible = text->visibleLines > 0 ? text->visibleLines : 1;
  if (row >= visible) row = visible - 1;
  // Added in 64 bits, so a large firstLine cannot wrap before the cut to the last line.
  int64_t line = int64_t(text->firstLine) + row;
  if (line >= int64_t(text->lineCount)) line = text->lineCount - 1;
  return uint32_t(line);
}

uint32_t copyTextBytes(const TextBlock* text) {
  LineRun run = selectedRun(text);
  if (run.count == 0) return 0;
  // Starts with the closing zero unit; each line adds its units and 4 bytes for CR LF. Lines of 3
  // and 0 units take 2 + 10 + 4 = 16 bytes, the 8 units writeCopyText writes.
  uint64_t bytes = 2;
  StoredLine line = lineAt(text, run.first);
  for (uint32_t k = 0; k < run.count; ++k) {
    if (k > 0) line = nextStoredLine(line);
    bytes += uint64_t(line.length) * 2 + 4;
  }
  return bytes > 0x7FFFFFFFu ? 0 : uint32_t(bytes);
}

// Nothing here checks the room in out: the selection and text must be unchanged since
// copyTextBytes gave a size other than 0.
uint32_t writeCopyText(const TextBlock* text, char16_t* out) {
  LineRun run = selectedRun(text);
  uint32_t n = 0;
  if (run.count > 0) {
    StoredLine line = lineAt(text, run.first);
    for (uint32_t k = 0; k < run.count; ++k) {
      if (k > 0) line = nextStoredLine(line);
      for (uint32_t i = 0; i < line.length; ++i) out[n++] = line.units[i];
      out[n++] = 13;
      out[n++] = 10;
    }
  }
  out[n++] = 0;
  return n;
}
