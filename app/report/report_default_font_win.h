// velmora-report's default-font command.
#pragma once
#include <cstdint>

#include "app/report/report_writer.h"

// Writes the face name that the program's default font gets for the language (a
// LocaleSelector), as a screen-compatible memory context reports it: a line, or the "face"
// member in JSON. Returns the exit code: 0, or 1 when no font can be made for the language.
int defaultFontCommand(uint32_t language, ReportWriter* writer);
