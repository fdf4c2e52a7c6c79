/*
 * Prints a command's results to the shared reportOut stream, either as tab-separated rows or as
 * one JSON document, chosen by the writer's json flag. A document encloses faces, and a face
 * encloses fields and lists; begin and end calls must be paired in that nesting, since nothing
 * here checks it. Commas come from the counters in ReportWriter: each separator is written before
 * an element when its counter is already above zero, and the opening call of the enclosing level
 * resets that counter.
 */
#include "app/report/report_writer.h"

#include "app/report/report_output.h"

namespace {

ReportStream* out() { return &reportOut; }

// A JSON string: quotes, backslashes and control characters escaped.
void jsonText(const char16_t* text, uint32_t units) {
  static const char Hex[] = "0123456789abcdef";
  streamAscii(out(), "\"");
  uint32_t start = 0;
  for (uint32_t i = 0; i < units; ++i) {
    char16_t c = text[i];
    // Plain units are not written one by one: `start` marks the beginning of the pending stretch,
    // which goes out before the next escape or after the loop.
    if (c >= 0x20 && c != u'"' && c != u'\\') continue;
    streamText(out(), text + start, i - start);
    start = i + 1;
    if (c == u'"') streamAscii(out(), "\\\"");
    else if (c == u'\\') streamAscii(out(), "\\\\");
    else if (c == u'\n') streamAscii(out(), "\\n");
    else if (c == u'\t') streamAscii(out(), "\\t");
    else {
      char escape[7] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15], 0};
      streamAscii(out(), escape);
    }
  }
  streamText(out(), text + start, units - start);
  streamAscii(out(), "\"");
}

void jsonAscii(const char* text) {
  streamAscii(out(), "\"");
  streamAscii(out(), text);
  streamAscii(out(), "\"");
}

void memberName(ReportWriter* w, const char* key) {
  if (w->members++) streamAscii(out(), ",");
  jsonAscii(key);
  streamAscii(out(), ":");
}

// "A,B,C" as ["A","B","C"]; an empty text as [].
void jsonList(const char16_t* text) {
  streamAscii(out(), "[");
  uint32_t n = textUnits(text), start = 0;
  // The loop runs one step past the end to write the last entry, and not at all for an empty text.
  // "A,,B" keeps its empty middle entry.
  for (uint32_t i = 0; i <= n && n; ++i) {
    if (i < n && text[i] != u',') continue;
    if (start) streamAscii(out(), ",");
    jsonText(text + start, i - start);
    start = i + 1;
  }
  streamAscii(out(), "]");
}

void jsonColumn(const RowShape& shape, uint32_t i, const char16_t* text) {
  // The number bit wins over the list bit. A number's text goes out unquoted and unchecked, so the
  // column must already hold a valid JSON number.
  if (shape.numbers >> i & 1) {
    if (text[0]) streamText(out(), text, textUnits(text));
    else streamAscii(out(), "null");
  } else if (shape.lists >> i & 1) {
    jsonList(text);
  } else {
    jsonText(text, textUnits(text));
  }
}

} // namespace

void beginDocument(ReportWriter* w, const char* command) {
  w->members = w->faces = w->items = 0;
  if (!w->json) return;
  streamAscii(out(), "{\"command\":");
  jsonAscii(command);
  streamAscii(out(), ",\"results\":[");
}

void endDocument(ReportWriter* w) {
  if (w->json) streamAscii(out(), "]}\n");
}

void beginFace(ReportWriter* w, const char16_t* path, uint32_t faceIndex, bool heading) {
  if (!w->json) {
    if (!heading || path == nullptr) return;
    streamAscii(out(), "#\t");
    streamText(out(), path, textUnits(path));
    streamAscii(out(), "\t");
    streamNumber(out(), faceIndex);
    streamAscii(out(), "\n");
    return;
  }
  if (w->faces++) streamAscii(out(), ",\n");
  streamAscii(out(), "{");
  w->members = 0;
  // With no path the object stays empty and members stays 0, so the first field gets no comma.
  if (path == nullptr) return;
  memberName(w, "path");
  jsonText(path, textUnits(path));
  memberName(w, "face");
  streamNumber(out(), faceIndex);
}

void endFace(ReportWriter* w) {
  if (w->json) streamAscii(out(), "}");
}

void writeFaceError(ReportWriter* w, const char16_t* text) {
  if (!w->json) return;
  memberName(w, "error");
  jsonText(text, textUnits(text));
}

void beginList(ReportWriter* w, const char* name, const RowShape* shape) {
  // Copies the struct but not the key array it points to, which must stay alive until the list's
  // last item.
  w->shape = *shape;
  if (!w->json) return;
  memberName(w, name);
  streamAscii(out(), "[");
  w->items = 0;
}

void writeItem(void* writer, const char16_t* const* columns, uint32_t columnCount) {
  ReportWriter* w = static_cast<ReportWriter*>(writer);
  if (!w->json) {
    writeRow(nullptr, columns, columnCount);
    return;
  }
  if (w->items++) streamAscii(out(), ",");
  streamAscii(out(), "{");
  // In JSON, columns beyond the shape's keys are dropped; rows print all of them.
  for (uint32_t i = 0; i < columnCount && i < w->shape.keyCount; ++i) {
    if (i) streamAscii(out(), ",");
    jsonAscii(w->shape.keys[i]);
    streamAscii(out(), ":");
    jsonColumn(w->shape, i, columns[i]);
  }
  streamAscii(out(), "}");
}

void endList(ReportWriter* w) {
  if (!w->json) return;
  streamAscii(out(), "]");
}

void writeNumberField(ReportWriter* w, const char* key, uint32_t value) {
  if (w->json) memberName(w, key);
  streamNumber(out(), value);
  if (!w->json) streamAscii(out(), "\n");
}

void writeTextField(ReportWriter* w, const char* key, const char16_t* text) {
  if (!w->json) {
    writeLine(text);
    return;
  }
  memberName(w, key);
  jsonText(text, textUnits(text));
}
