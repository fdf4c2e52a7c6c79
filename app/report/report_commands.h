// The commands that need only a font's tables or the text: the same on every platform.
#pragma once
#include <cstdint>

#include "app/report/report_run.h"

// The text commands ("text-ranges", "codepoints") on the options' text. Returns the exit code.
int runTextCommand(const ReportOptions* options, const BlockSet* blocks, ReportWriter* w);

// A command on one analysed face. Returns the exit code; -1 when the command is not one of
// these (the platform's own).
int runFaceCommand(const ReportOptions* options, const ReportFace* face, const FaceAnalysis* analysis,
                   const BlockSet* blocks, ReportWriter* w);

// The row shape of a command's rows.
const RowShape* rowShapeOf(uint32_t command);
