// velmora-report's portable run and commands, natively: the text decoder, the option line,
// runs over files and folders of a stand-in platform (headings, failures that let the run go
// on, JSON), health and compare over the fixtures, and the outline check.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/report/report_health.h"
#include "app/report/report_options.h"
#include "app/report/report_outlines.h"
#include "app/report/report_output.h"
#include "app/report/report_run.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

// The tests drive the portable code through function pointers in place of a real system. Option
// lines are parsed by Line and run by runLine, whose callbacks answer from the FakeSystem that the
// global fake points at, and both report streams append to its strings. That pointer must be set
// before anything is read or written. The outline and cmap tests go below the run and hand the
// code a FontSource over a map of tables built byte by byte; the last one also sets up the streams
// itself.
typedef std::vector<uint8_t> Bytes;

// A file that cannot be opened gives an empty vector, so a missing fixture shows up as a failed
// expectation in the test that uses it.
Bytes fixture(const std::string& name) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/fonts/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each char becomes one unit with no decoding, so this suits ASCII only; narrow likewise keeps
// just the low byte of a unit.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string narrow(const char16_t* s) {
  std::string out;
  while (*s) out += char(*s++);
  return out;
}

// ---- the text of --text-file and --text - ----------------------------------------------

TEST(ReportText, Utf8ToUnits) {
  struct Row {
    const char* name;
    // Strings with their own length, because the zero-byte row would end early as a plain literal.
    std::string bytes;
    std::u16string units;
  } rows[] = {
      {"ascii", "Ab", u"Ab"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", u"\u00E9\u20AC\U0001D11E"},
      {"byte-order mark dropped", "\xEF\xBB\xBFx", u"x"},
      {"a mark later stays", "x\xEF\xBB\xBF", u"x\uFEFF"},
      {"overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"stray continuation", "\x80z", u"\uFFFDz"},
      {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"line feed kept", "a\n", u"a\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One unit a byte is always enough: four bytes give at most a surrogate pair, and a malformed
    // sequence gives one U+FFFD a byte, as the three bytes of "cut at the end" give three units.
    std::vector<char16_t> out(row.bytes.size() + 1);
    uint32_t n = utf8ToUnits(reinterpret_cast<const uint8_t*>(row.bytes.data()), uint32_t(row.bytes.size()),
                             out.data());
    EXPECT_EQ(std::u16string(out.data(), n), row.units);
  }
}

TEST(ReportText, FontFileNamesAndFaceCounts) {
  EXPECT_TRUE(isFontFileName(u"a.ttf"));
  EXPECT_TRUE(isFontFileName(u"A.TTC"));
  EXPECT_TRUE(isFontFileName(u"x.OtF"));
  // An extension with nothing before it is not a font file name, and neither are the letters
  // without their dot.
  EXPECT_FALSE(isFontFileName(u".ttf"));
  EXPECT_FALSE(isFontFileName(u"a.fon"));
  EXPECT_FALSE(isFontFileName(u"ttf"));
  Bytes pair = fixture("report_pair.ttc");
  EXPECT_EQ(faceCountOfFile(pair.data(), uint32_t(pair.size())), 2u);
  // A collection header that claims more faces than it can list gives what it lists.
  Bytes cut(pair.begin(), pair.begin() + 16);
  // The header takes 12 bytes and each face offset 4, so 16 bytes list (16 - 12) / 4 = 1 face
  // although the count field still says 2.
  EXPECT_EQ(faceCountOfFile(cut.data(), uint32_t(cut.size())), 1u);
  // No data still counts as one face, so there is a face 0 to report a failure for.
  EXPECT_EQ(faceCountOfFile(nullptr, 0), 1u);
}

// ---- the option line -------------------------------------------------------------------

struct Line {
  std::vector<std::u16string> words;
  // Pointers into words, without a program name in front. They are taken in a second loop because
  // growing words can move its strings and leave earlier pointers dangling.
  std::vector<const char16_t*> argv;
  ReportOptions options;
  explicit Line(std::vector<std::string> args) {
    for (const std::string& a : args) words.push_back(wide(a));
    for (const std::u16string& w : words) argv.push_back(w.c_str());
    parseReportOptions(int(argv.size()), argv.data(), &options);
  }
  // Runs after a failed parse too, and while words is still alive, since members are destroyed
  // after this body. A copied Line would release the same options twice.
  ~Line() { releaseReportOptions(&options); }
};

TEST(ReportOptions, FilesFlagsAndTextSources) {
  Line a({"--file", "a.ttf", "--json", "--file", "dir", "--all-faces", "--text-file", "t.txt", "health"});
  ASSERT_EQ(a.options.error, nullptr);
  ASSERT_EQ(a.options.fileCount, 2u);
  EXPECT_EQ(narrow(a.options.files[1]), "dir");
  EXPECT_TRUE(a.options.json && a.options.allFaces);
  EXPECT_EQ(a.options.textSource, uint32_t(TextFile));
  EXPECT_EQ(a.options.command, uint32_t(CommandHealth));

  // The units are hexadecimal. A lone surrogate and a zero are both kept, hence the comparison by
  // length 3; the expected literal is split so that the A is not taken as another digit of the
  // escape.
  Line units({"--units", "d800,41,0", "codepoints"});
  ASSERT_EQ(units.options.error, nullptr);
  EXPECT_EQ(std::u16string(units.options.text, units.options.textLength), std::u16string(u"\xD800" u"A\0", 3));

  Line input({"--text", "-", "codepoints"});
  EXPECT_EQ(input.options.textSource, uint32_t(TextInput));
  // Parsing only notes that the text comes from the input; nothing has been read yet.
  EXPECT_EQ(input.options.textLength, 0u);

  // A second text contradicts the first: refused, the units' block freed with the options.
  Line twice({"--units", "41", "--text", "-", "codepoints"});
  ASSERT_NE(twice.options.error, nullptr);
  EXPECT_NE(std::string(twice.options.error).find("given twice"), std::string::npos);

  // In turn: no unit, more digits than a 16-bit unit holds, an empty item at the end, one at the
  // start, and a character that is no hexadecimal digit.
  for (const char* bad : {"", "12345", "41,", ",41", "4g"}) {
    SCOPED_TRACE(bad);
    Line b({"--units", bad, "codepoints"});
    EXPECT_NE(b.options.error, nullptr);
  }
  Line missing({"compare", "--file"});
  EXPECT_NE(missing.options.error, nullptr);
}

// ---- runs over a stand-in platform ------------------------------------------------------

struct FakeSystem {
  std::map<std::u16string, Bytes> files;
  // Folder path to its entries: the bare name, and whether it is a folder itself.
  std::map<std::u16string, std::vector<std::pair<std::u16string, bool>>> folders;
  std::string out, err;
  // One slot for the open face: each open overwrites it, so it serves one face at a time.
  MemoryFontData data;
  // Only successful opens are counted, so the two agree when each opened face, and no failed one,
  // is closed.
  uint32_t opened = 0, closed = 0;
};

FakeSystem* fake = nullptr;

void toOut(void*, const char* bytes, uint32_t count) { fake->out.append(bytes, count); }
void toErr(void*, const char* bytes, uint32_t count) { fake->err.append(bytes, count); }

// Hands out a heap copy that the caller gives back through releaseFake, which frees from the same
// heap. An unknown path gives status 2, which describeFake turns into the "2" at the end of the
// expected messages.
Status readFake(void*, const char16_t* path, FileBytes* bytes) {
  auto it = fake->files.find(path);
  if (it == fake->files.end()) return 2;
  uint8_t* data = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, uint32_t(it->second.size())));
  memcpy(data, it->second.data(), it->second.size());
  *bytes = FileBytes{data, uint32_t(it->second.size()), false};
  return StatusOk;
}

Status readNoInput(void*, FileBytes*) { return 6; }

void releaseFake(void*, FileBytes* bytes) { memFree(AllocProcessHeap, bytes->data); }

uint32_t kindFake(void*, const char16_t* path) {
  if (fake->folders.count(path)) return PathFolder;
  return fake->files.count(path) ? PathFile : PathMissing;
}

// Entries go out in the order the test lists them, so any sorting seen in the output is the run's
// own.
Status listFake(void*, const char16_t* path, FolderEntrySink sink, void* context) {
  for (const auto& entry : fake->folders[path]) sink(context, entry.first.c_str(), entry.second);
  return StatusOk;
}

// Writes its own message before it returns false, and that text is what the run reports for the
// face. A request without a path fails before its bytes are looked at.
bool openFake(void*, const FaceRequest* r, ReportFace* face) {
  if (!r->path || !openMemoryFont(r->bytes->data, r->bytes->size, r->faceIndex, &fake->data, &face->source)) {
    writeError("not a font", r->path);
    return false;
  }
  ++fake->opened;
  return true;
}

void closeFake(void*, ReportFace*) { ++fake->closed; }

void describeFake(Status status, char16_t* out, uint32_t) {
  std::u16string text = wide(std::to_string(status));
  // The extra unit copies the terminating zero.
  memcpy(out, text.c_str(), (text.size() + 1) * 2);
}

// The first unit is not printed: the reports show "Basic Latin" alone. The literal is in two
// pieces because B and a are hexadecimal digits and would extend the escape.
const char16_t Name[] = u"\x000C" u"Basic Latin";

// Runs the command line over the fake system; block names: all "Basic Latin" is enough here.
int runLine(FakeSystem* system, std::vector<std::string> args) {
  // Set first, as the streams and callbacks below all go through it. Output of earlier runs is
  // kept, so a test that runs twice on one system clears out in between.
  fake = system;
  setReportStreams(toOut, nullptr, toErr, nullptr);
  static const char16_t* names[BucketCount];
  for (const char16_t*& n : names) n = Name;
  ReportPlatform p = {};
  // Joins a folder and an entry into the keys of files, such as /f and b.ttf into /f/b.ttf.
  p.separator = u'/';
  p.blockNames = names;
  p.readFile = readFake;
  p.readInput = readNoInput;
  p.releaseFile = releaseFake;
  p.pathKind = kindFake;
  p.listFolder = listFake;
  p.openFace = openFake;
  p.closeFace = closeFake;
  p.describeStatus = describeFake;
  Line line(args);
  EXPECT_EQ(line.options.error, nullptr);
  // The tests expect 0 for a full success, 1 when some font failed and 2 when the options do not
  // fit the command.
  return runReport(&p, &line.options);
}

TEST(ReportRun, FoldersInNameOrderFailuresGoOn) {
  FakeSystem s;
  s.files[u"/f/b.ttf"] = fixture("zero_word.ttf");
  s.files[u"/f/a.TTF"] = Bytes{1, 2, 3};
  s.files[u"/f/notes.txt"] = Bytes{1};
  s.files[u"/f/sub/c.ttc"] = fixture("report_pair.ttc");
  // Listed out of order on purpose, with a name that is no font and the two dot entries, which
  // must not be walked into.
  s.folders[u"/f"] = {{u"b.ttf", false}, {u"notes.txt", false}, {u"sub", true}, {u"a.TTF", false},
                      {u".", true}, {u"..", true}};
  s.folders[u"/f/sub"] = {{u"c.ttc", false}};
  EXPECT_EQ(runLine(&s, {"--file", "/f", "--all-faces", "counts"}), 1);
  // The face that failed keeps its heading with no lines under it, and the faces after it are
  // still reported.
  EXPECT_EQ(s.out,
            "#\t/f/a.TTF\t0\n"
            "#\t/f/b.ttf\t0\n7\n6\n4\n"
            "#\t/f/sub/c.ttc\t0\n53\n53\n4\n"
            "#\t/f/sub/c.ttc\t1\n62\n62\n4\n");
  EXPECT_EQ(s.err, "velmora-report: /f/a.TTF (face 0): not a font: /f/a.TTF\n");
  EXPECT_EQ(s.opened, s.closed);
}

TEST(ReportRun, OneFileHasNoHeadingAndJsonEscapes) {
  FakeSystem s;
  s.files[u"q\"\\.ttf"] = fixture("zero_word.ttf");
  EXPECT_EQ(runLine(&s, {"--file", "q\"\\.ttf", "counts"}), 0);
  EXPECT_EQ(s.out, "7\n6\n4\n");
  s.out.clear();
  EXPECT_EQ(runLine(&s, {"--json", "--file", "q\"\\.ttf", "--file", "gone.ttf", "ranges"}), 1);
  // Both results stand in the order of the files, the failed one with an error in place of rows.
  // The rows' 6 and 1 add up to the 7 that counts printed first for the same font.
  EXPECT_EQ(s.out,
            "{\"command\":\"ranges\",\"results\":["
            "{\"path\":\"q\\\"\\\\.ttf\",\"face\":0,\"rows\":[{\"block\":\"Basic Latin\",\"count\":6},"
            "{\"block\":\"Basic Latin\",\"count\":1}]},\n"
            "{\"path\":\"gone.ttf\",\"face\":0,\"error\":\"cannot read the font file: 2\"}]}\n");
}

TEST(ReportRun, HealthAndCompareOfTheFixtures) {
  FakeSystem s;
  s.files[u"h.ttf"] = fixture("report_health.ttf");
  s.files[u"a.ttf"] = fixture("report_compare_a.ttf");
  s.files[u"b.ttf"] = fixture("report_compare_b.ttf");
  // Findings are results, not failures, so the run still returns 0.
  EXPECT_EQ(runLine(&s, {"--file", "h.ttf", "health"}), 0);
  // The block is named twice because the bit covers two blocks and all blocks share one name here.
  EXPECT_NE(s.out.find("bit-set-empty\tBasic Latin + Basic Latin\tbit 7 set, 0 of 144 code points mapped\n"),
            std::string::npos) << s.out;
  EXPECT_NE(s.out.find("bit-clear-mapped\t"), std::string::npos);
  EXPECT_NE(s.out.find("glyph-past-maxp\t\t1 code point maps to a glyph at or above the glyph count 70, "
                       "first U+0000E9 to glyph 500\n"), std::string::npos);
  s.out.clear();
  EXPECT_EQ(runLine(&s, {"--file", "a.ttf", "health"}), 0);
  // A font with nothing to report prints nothing at all.
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(runLine(&s, {"--file", "a.ttf", "--file", "b.ttf", "compare"}), 0);
  // Each list stops after eight code points and ends in dots, while the numbers before it give the
  // full counts 52 and 36.
  EXPECT_EQ(s.out.substr(0, s.out.find('\n')),
            "Basic Latin\t52\t36\tU+000061,U+000062,U+000063,U+000064,U+000065,U+000066,U+000067,U+000068,..."
            "\tU+000030,U+000031,U+000032,U+000033,U+000034,U+000035,U+000036,U+000037,...");
  s.out.clear();
  // Comparing needs two fonts; with one the run is refused before it prints. Below, two faces for
  // counts are refused the same way.
  EXPECT_EQ(runLine(&s, {"--file", "a.ttf", "compare"}), 2);
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(runLine(&s, {"--face", "A", "--face", "B", "counts"}), 2);
  EXPECT_EQ(s.out, "");
  // A font of a comparison that fails gives its message as the result's error.
  EXPECT_EQ(runLine(&s, {"--json", "--file", "a.ttf", "--file", "gone.ttf", "compare"}), 1);
  EXPECT_EQ(s.out, "{\"command\":\"compare\",\"results\":[{\"error\":\"cannot read the font file: 2\"}]}\n");
}

// ---- faces of bitmaps only ---------------------------------------------------------------

struct Tables {
  std::map<uint32_t, Bytes> tables;
};

// A null buffer asks for the table's size. Otherwise the copy is clipped to what is left: 4 bytes
// asked at offset 6 of an 8-byte table give 2. An absent table or an offset past the end is an
// error, an offset just at the end gives 0 bytes.
uint32_t readTables(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  auto& t = static_cast<Tables*>(context)->tables;
  auto it = t.find(tag);
  if (it == t.end() || offset > it->second.size()) return FontDataError;
  if (!buffer) return uint32_t(it->second.size());
  uint32_t n = std::min<uint32_t>(size, uint32_t(it->second.size()) - offset);
  memcpy(buffer, it->second.data() + offset, n);
  return n;
}

Status noError(void*) { return StatusInvalidData; }

TEST(ReportOutlines, BitmapOnlyFacesAreTold) {
  Tables t;
  // The source reads t at each call, so the edits to the map below take effect without building it
  // again.
  FontSource source = {readTables, noError, &t};
  EXPECT_TRUE(faceHasOutlines(&source)); // no bitmaps at all
  t.tables[tableTag('E', 'B', 'D', 'T')] = Bytes(8);
  EXPECT_FALSE(faceHasOutlines(&source)); // bitmaps and no glyf
  // The zeros of head select the short loca, whose entries are two bytes holding half the offset;
  // three glyphs need four entries, hence 8 bytes.
  Bytes head(54), maxp(6), loca(8);
  maxp[5] = 3;                              // three glyphs, short loca
  // The offsets become 0, 20, 20, 20: glyph 0 fills the 20 bytes of glyf and glyphs 1 and 2 are
  // empty.
  loca[3] = 10, loca[5] = 10, loca[7] = 10; // only the missing glyph has data
  t.tables[tableTag('h', 'e', 'a', 'd')] = head;
  t.tables[tableTag('m', 'a', 'x', 'p')] = maxp;
  t.tables[tableTag('l', 'o', 'c', 'a')] = loca;
  t.tables[tableTag('g', 'l', 'y', 'f')] = Bytes(20);
  EXPECT_FALSE(faceHasOutlines(&source));
  // Glyph 2 now runs from 20 to 28. That is past the 20 bytes of glyf, yet a length above zero in
  // loca is enough.
  t.tables[tableTag('l', 'o', 'c', 'a')][7] = 14; // a second glyph with data
  EXPECT_TRUE(faceHasOutlines(&source));
  // Two of the four entries remain. In doubt the face is taken to have outlines, so damage does
  // not make it a bitmap face.
  t.tables[tableTag('l', 'o', 'c', 'a')].resize(4); // a loca cut short counts as outlines
  EXPECT_TRUE(faceHasOutlines(&source));
  t.tables.erase(tableTag('g', 'l', 'y', 'f'));
  // CFF outlines count on their own, with EBDT present and glyf gone.
  t.tables[tableTag('C', 'F', 'F', ' ')] = Bytes(4);
  EXPECT_TRUE(faceHasOutlines(&source));
}

// ---- the cmap findings --------------------------------------------------------------------

void be16(Bytes& b, uint32_t v) { b.push_back(uint8_t(v >> 8)), b.push_back(uint8_t(v)); }
void be32(Bytes& b, uint32_t v) { be16(b, v >> 16), be16(b, v & 0xFFFF); }

// A format-4 subtable of (start, end) segments, each with idDelta 0.
Bytes format4(const std::vector<std::pair<uint16_t, uint16_t>>& segments) {
  Bytes b;
  uint32_t n = uint32_t(segments.size());
  // Format, length, language, twice the segment count and three search fields left at zero. The
  // length is 14 bytes of header, 2 of padding and 8 a segment, so 48 for four segments.
  for (uint32_t v : {4u, 16 + 8 * n, 0u, 2 * n, 0u, 0u, 0u}) be16(b, v);
  // The format stores all the ends, a padding word, then all the starts. With delta and range
  // offset zero, each character maps to the glyph of its own number.
  for (auto& s : segments) be16(b, s.second);
  be16(b, 0);
  for (auto& s : segments) be16(b, s.first);
  for (uint32_t i = 0; i < 2 * n; ++i) be16(b, 0); // idDelta, idRangeOffset
  return b;
}

// A cmap of a broken format-12 subtable (a group ending before it starts), then the format 4.
Bytes cmapWithBrokenFormat12(const Bytes& format4Table) {
  Bytes twelve;
  // Format 12 with its reserved half, length 28 (a 16-byte header and one 12-byte group),
  // language, group count, then the group from 0x50 to 0x40.
  for (uint32_t v : {12u << 16, 28u, 0u, 1u, 0x50u, 0x40u, 1u}) be32(twelve, v);
  Bytes c;
  be16(c, 0), be16(c, 2);
  // The 4-byte header and two 8-byte records put the first subtable at 20 and the second at 20 +
  // 28 = 48.
  be16(c, 3), be16(c, 10), be32(c, 20);
  be16(c, 3), be16(c, 1), be32(c, 20 + uint32_t(twelve.size()));
  c.insert(c.end(), twelve.begin(), twelve.end());
  c.insert(c.end(), format4Table.begin(), format4Table.end());
  return c;
}

TEST(ReportHealth, CmapFaultsTheReaderLetPass) {
  Tables t;
  Bytes maxp(6), os2(86);
  maxp[5] = 200;
  // Byte 45 is the lowest of the first Unicode range field. With the bit set, the mapped Latin
  // characters cause no finding about the bits.
  os2[45] = 1; // bit 0: Basic Latin
  t.tables[tableTag('m', 'a', 'x', 'p')] = maxp;
  t.tables[tableTag('O', 'S', '/', '2')] = os2;
  // 0x43 starts inside 0x41 to 0x45, and 0x30 starts below 0x43. Glyph numbers equal the
  // characters, so 0x48 is glyph 72, under the 200 of maxp, and only 0xFFFF goes past it.
  t.tables[tableTag('c', 'm', 'a', 'p')] =
      cmapWithBrokenFormat12(format4({{0x41, 0x45}, {0x43, 0x48}, {0x30, 0x31}, {0xFFFF, 0xFFFF}}));
  Bytes header; // the offset table and a directory of the one table the reader looks for
  be32(header, 0x00010000), be16(header, 1), be16(header, 16), be16(header, 0), be16(header, 0);
  header.insert(header.end(), {'c', 'm', 'a', 'p'});
  // Checksum, offset and length of the entry; 28 is the 12-byte offset table plus this 16-byte
  // record.
  be32(header, 0), be32(header, 28), be32(header, uint32_t(t.tables[tableTag('c', 'm', 'a', 'p')].size()));
  // Tag 0 stands for the font file from its start, as in GetFontData.
  t.tables[0] = header;
  FontSource source = {readTables, noError, &t};
  BlockSet blocks = programBlockSet(nullptr);
  FaceAnalysis analysis;
  analyseFace(&source, &blocks, &analysis);
  ASSERT_EQ(analysis.status, StatusOk);
  // Format 4 shows that the reader gave up the broken format 12 and went on to the next subtable.
  ASSERT_EQ(analysis.tables.format, 4u);
  FakeSystem s;
  // healthCommand is called without runLine, so the system and the streams are set here.
  fake = &s;
  setReportStreams(toOut, nullptr, toErr, nullptr);
  ReportWriter w = {};
  healthCommand(&source, &analysis, &blocks, &w);
  // The stream is buffered: without the flush, s.out could still lack the text when it is
  // compared.
  flushStream(&reportOut);
  releaseFaceAnalysis(&analysis);
  EXPECT_EQ(s.out,
            "unordered-segments\t\t1 of 4 segments start below the one before them, first at U+000030\n"
            "overlapping-segments\t\t1 of 4 segments start inside the one before them, first at U+000043\n"
            "broken-subtable\t\tthe format 12 subtable is unusable; format 4 is used\n"
            "glyph-past-maxp\t\t1 code point maps to a glyph at or above the glyph count 200, first U+00FFFF to glyph 65535\n")
      << s.out;
}

} // namespace
