/*
 * Translates the fault code of a failed font file check into a sentence and writes it as an error,
 * together with the table tag when the check supplies one.
 */
#include "app/report/report_file_fault.h"

#include "app/report/report_output.h"
#include "lib/fontdata/font_reader.h"

namespace {

struct FaultText {
  uint32_t fault;
  const char* text;
};

// What is wrong with a file that the platform is never given, in the user's terms.
const FaultText FaultTexts[] = {
    {FontFileEmpty, "the file is empty"},
    {FontFileNotFont, "the file is not a TrueType or OpenType font"},
    {FontFileBadCollection, "the font collection's header or list of faces is broken"},
    {FontFileBadFaceOffset, "a face of the font collection starts outside the file"},
    {FontFileNoTables, "the font's table directory is empty"},
    {FontFileCutDirectory, "the font file is cut short: its table directory runs past the end"},
    {FontFileTableOutside, "a table of the font lies outside the file (cut short, or a bad directory entry)"},
    {FontFileMissingTable, "the font lacks a table that it needs"},
    {FontFileShortTable, "a table of the font is shorter than its fixed fields"},
    {FontFileBadNames, "the font's name table points outside itself"},
};

} // namespace

void reportFileFault(const FontFileCheck& check) {
  // Stays in place for a fault code that has no entry in FaultTexts, so a message is always
  // written.
  const char* text = "the font file is malformed";
  for (const FaultText& f : FaultTexts)
    if (f.fault == check.fault) text = f.text;
  char16_t tag[5];
  // The tag is unpacked lowest byte first: 0x70616D63 gives c, m, a, p.
  for (int i = 0; i < 4; ++i) tag[i] = char16_t(uint8_t(check.tag >> (8 * i)));
  tag[4] = 0;
  writeError(text, check.tag ? tag : nullptr);
}
