// The blocks of the installed Unicode database (Blocks.txt), as a block set: generated at
// build time, one bucket per block in the database's order, "Other" after them.
#pragma once

#include "lib/fontdata/block_set.h"

// The database's blocks; otherName: the counted name of the "Other" bucket, or null.
BlockSet ucdBlockSet(const char16_t* otherName);
