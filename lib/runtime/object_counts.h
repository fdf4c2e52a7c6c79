// Counts of the graphics objects the library creates and deletes itself, by kind, so that a
// test can find them back where they were after opening and closing a window many times
// (the platform's own count of a process's objects is not available everywhere).
#pragma once
#include <cstdint>

enum ObjectKind : uint32_t {
  ObjectBrush = 0,
  ObjectFont = 1,
  ObjectBitmap = 2,
  ObjectPen = 3,
  ObjectKindCount = 4,
};

// Notes that the library created one object of the kind. No result.
void countObjectCreated(uint32_t kind);

// Notes that the library deleted one object of the kind. No result.
void countObjectDeleted(uint32_t kind);

// Objects of the kind created and not yet deleted (0 for an unknown kind).
int32_t liveObjectCount(uint32_t kind);
