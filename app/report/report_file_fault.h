// Why velmora-report refuses a font file before the platform sees it, in the user's terms.
#pragma once
#include "lib/fontdata/font_file_check.h"

// Writes the fault of a file that failed the check to standard error, naming the table
// concerned when there is one.
void reportFileFault(const FontFileCheck& check);
