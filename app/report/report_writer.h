// What a command prints, as rows or as JSON: lists of rows with named columns and single
// numbers or texts. In rows a list is one tab-separated line a row and a field is its value
// on a line; in JSON a list is an array of objects under its name and a field a member of
// the face's object. The driver opens and closes the document and each face's object.
#pragma once
#include <cstdint>

struct RowShape {
  const char* const* keys; // JSON member name of each column
  uint32_t keyCount;
  uint32_t numbers;        // bit i: column i is a number (an empty one is null)
  uint32_t lists;          // bit i: column i is a comma-separated list of texts
};

struct ReportWriter {
  bool json;
  uint32_t members;  // members written into the open JSON object
  uint32_t faces;    // face objects written into the results
  uint32_t items;    // objects written into the open list
  RowShape shape;    // of the open list
};

// Starts the document ({"command":NAME,"results":[) in JSON; nothing in rows.
void beginDocument(ReportWriter* w, const char* command);
void endDocument(ReportWriter* w);

// A face's object in JSON; in rows, when `heading`, the line "#", path, face index.
// A null path starts an object without path and face (the text commands).
void beginFace(ReportWriter* w, const char16_t* path, uint32_t faceIndex, bool heading);
void endFace(ReportWriter* w);

// The face's failure as its "error" member (JSON only; the message went to standard error).
void writeFaceError(ReportWriter* w, const char16_t* text);

// A list of rows: writeItem is its RowSink (context: the writer).
void beginList(ReportWriter* w, const char* name, const RowShape* shape);
void writeItem(void* writer, const char16_t* const* columns, uint32_t columnCount);
void endList(ReportWriter* w);

// A single value: its own line in rows, a member in JSON.
void writeNumberField(ReportWriter* w, const char* key, uint32_t value);
void writeTextField(ReportWriter* w, const char* key, const char16_t* text);
