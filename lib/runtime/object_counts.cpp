/*
 * Keeps one signed live count per kind; a kind outside the table is ignored when counting and
 * reads as 0.
 */
#include "lib/runtime/object_counts.h"

// One user-interface thread touches these; no locking.
static int32_t liveObjects[ObjectKindCount];

void countObjectCreated(uint32_t kind) {
  if (kind < ObjectKindCount) ++liveObjects[kind];
}

void countObjectDeleted(uint32_t kind) {
  if (kind < ObjectKindCount) --liveObjects[kind];
}

int32_t liveObjectCount(uint32_t kind) {
  return kind < ObjectKindCount ? liveObjects[kind] : 0;
}
