// Device-context state records: a context paired with the colours, background mode and
// selected objects it had when the record was taken, so that drawing code can put them
// back (which deselects whatever it selected), and memory contexts made and released
// through the same record.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

typedef struct HDC__* HDC;
typedef struct HFONT__* HFONT;
typedef struct HBITMAP__* HBITMAP;
typedef struct HBRUSH__* HBRUSH;
typedef struct HPEN__* HPEN;

// Eight 32-bit fields on the target. The record does not own the saved objects.
struct DcState {
  HDC dc;                   // the context; null when the record is empty
  uint32_t backgroundColor; // GetBkColor
  uint32_t textColor;       // GetTextColor
  uint32_t backgroundMode;  // GetBkMode
  HFONT font;               // current font object
  HBITMAP bitmap;           // current bitmap
  HBRUSH brush;             // current brush
  HPEN pen;                 // current pen
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(DcState) == 32, "DcState is eight 32-bit fields on the target");
#endif

// Reads the colours, mode and four current objects of state->dc into the record.
// 0; 87 without a record or without a context. Guarded.
Status saveDcState(DcState* state);

// Selects back the pen, brush, bitmap and font, then sets the mode and colours saved in
// the record. 0; 87 without a record or without a context. Guarded.
Status restoreDcState(DcState* state);

// A memory context compatible with reference (null: the screen) into the record, its
// pristine state saved. 0; 87 without a record or when the context cannot be made. Guarded.
Status createMemoryDc(HDC reference, DcState* state);

// Restores and deletes the record's memory context and empties the record. 0, also for an
// empty record; 87 without a record; the restore's error (the context is then kept). Guarded.
Status releaseMemoryDc(DcState* state);
