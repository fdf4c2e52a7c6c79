// Font fallback over fixture fonts read natively: which font each unit gets, how the
// candidates are ranked, and that every face's tables are read at most once per layout.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/fontdata/font_source_memory.h"
#include "lib/graphics/font_fallback.h"

namespace {

// Runs assignFontsFrom against a fake platform whose faces are fixture fonts, and checks which
// list index each unit gets, the list itself and how often fonts are read. A test puts its faces
// in a FakePlatform and passes it as the context of a FallbackSource; the fallback calls back to
// enumerate candidates into a CandidateCache, then to open them. The callbacks count on that
// shared platform, so opens needs a slot per face before the first open. Further tests call the
// list, adjustment and fingerprint functions directly, or keep one cache across several layouts.
std::vector<uint8_t> fixtureBytes(const char* name) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/fonts/" + name;
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector and no failure here; problems with a
  // fixture are reported by the checks in Fixture's constructor.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The tables of a fixture font, as the platform's font-data query would give them.
struct Fixture {
  std::vector<uint8_t> bytes;
  FontTables tables = {};
  // The checks are EXPECT and not ASSERT because ASSERT returns from the function, which a
  // constructor does not allow; construction therefore goes on after a failure.
  explicit Fixture(const char* name) : bytes(fixtureBytes(name)) {
    MemoryFontData data;
    FontSource source;
    EXPECT_TRUE(openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &source)) << name;
    EXPECT_EQ(readFontTables(&source, &tables), StatusOk) << name;
  }
  ~Fixture() { releaseFontTables(&tables); }
};

// Starting from a zeroed record keeps the name terminated, as strncpy copies at most one byte less
// than the field. It also makes the unused bytes equal, so records built from the same arguments
// give the same fingerprint. Variable pitch with the decorative family costs nothing against a
// request of default pitch and no family.
LogFontRecord logFont(const char* face, int32_t weight, uint8_t charSet = 0) {
  LogFontRecord f = {};
  f.height = -20;
  f.weight = weight;
  f.charSet = charSet;
  f.pitchAndFamily = PitchVariable | FamilyDecorative;
  strncpy(f.faceName, face, sizeof(f.faceName) - 1);
  return f;
}

// An installed face of the fake platform: its enumerated template and its font.
struct FakeFace {
  LogFontRecord font;
  const Fixture* fixture; // null: the font cannot be made
};

// The fake platform: enumerates its faces in order and counts what the fallback asks.
struct FakePlatform {
  std::vector<FakeFace> faces;
  int enumerations = 0;
  std::vector<int> opens; // per face
};

Status fakeEnumerate(void* context, CandidateCache* cache, const LogFontRecord* request) {
  auto* p = static_cast<FakePlatform*>(context);
  ++p->enumerations;
  // Sizes the counters to the faces and clears them, because fakeOpen indexes opens by face
  // position without growing it.
  p->opens.assign(p->faces.size(), 0);
  // List order is enumeration order, which the tests of ties and early stopping depend on.
  for (const FakeFace& f : p->faces) {
    Status s = appendCandidate(cache, &f.font, request);
    if (s != StatusOk) return s;
  }
  return StatusOk;
}

Status fakeOpen(void* context, CandidateFace* face) {
  auto* p = static_cast<FakePlatform*>(context);
  for (size_t i = 0; i < p->faces.size(); ++i) {
    // Name and character set identify the face. Both survive adjustCandidate, while the height,
    // width and angles of a candidate are overwritten and could not serve as a key.
    if (strcmp(p->faces[i].font.faceName, face->font.faceName) != 0 ||
        p->faces[i].font.charSet != face->font.charSet)
      continue;
    // Counted before the null test, so an attempt on a face that cannot be made counts as well.
    ++p->opens[i];
    if (p->faces[i].fixture == nullptr) return StatusInvalidParameter;
    // A copy the cache owns, as the platform reader makes one.
    MemoryFontData data;
    FontSource source;
    const std::vector<uint8_t>& bytes = p->faces[i].fixture->bytes;
    openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &source);
    return readFontTables(&source, &face->tables);
  }
  return StatusInvalidParameter;
}

struct Fixtures {
  Fixture latin{"layout_latin.ttf"};
  Fixture cjk{"layout_cjk.ttf"};
  Fixture cjkHeavy{"layout_cjk_bold.ttf"};
  Fixture hebrew{"layout_hebrew.ttf"};
  Fixture arabic{"layout_arabic.ttf"};
  Fixture supplement{"layout_supplement.ttf"};
};

const Fixtures& fixtures() {
  // Built on first use and kept until the program ends, so the Fixture pointers held by FakeFace
  // stay valid in every test.
  static Fixtures f;
  return f;
}

struct Assignment {
  Status status;
  std::vector<uint16_t> units;
  std::vector<std::string> faces; // the list, by face name
};

Assignment assign(FakePlatform* platform, const std::u16string& text) {
  const Fixtures& f = fixtures();
  LogFontRecord base = logFont("Velmora Layout Latin", 400);
  // With default pitch and no family requested, a logFont face of weight 400 has penalty 0; a test
  // raises it through the weight or by giving the face a classic family.
  base.pitchAndFamily = 0;
  FallbackSource source = {fakeEnumerate, fakeOpen, platform};
  LayoutFonts fonts = {};
  CandidateCache cache = {};
  Assignment a;
  a.units.assign(text.size(), 0); // zeroed, as the work area is
  // The base font's tables are passed in ready-made, so opens counts reads of candidates and not
  // of the base font.
  a.status = assignFontsFrom(&source, &base, &f.latin.tables, text.data(), uint32_t(text.size()),
                             a.units.data(), &fonts, &cache);
  for (uint32_t i = 0; i < fonts.count; ++i) a.faces.push_back(fonts.templates[i].faceName);
  releaseCandidateCache(&cache);
  return a;
}

FakePlatform platformOf(std::vector<FakeFace> faces) {
  FakePlatform p;
  p.faces = std::move(faces);
  return p;
}

TEST(AssignFonts, EachUnitGetsTheFontThatShowsIt) {
  const Fixtures& f = fixtures();
  const FakeFace latinFace = {logFont("Velmora Layout Latin", 400), &f.latin};
  const FakeFace cjk = {logFont("Velmora Layout CJK", 400), &f.cjk};
  // Weight 700 against the requested 400 costs 300 / 10 * 3 = 90, while the regular CJK face costs
  // 0. That is why the regular face wins U+4E00 even when this one is enumerated first.
  const FakeFace heavy = {logFont("Velmora Layout CJK Heavy", 700), &f.cjkHeavy};
  const FakeFace hebrew = {logFont("Velmora Layout Hebrew", 400), &f.hebrew};
  // Maps characters from several scripts. For U+05D0 it ties with the Hebrew face at penalty 0 and
  // is listed first, so it would win if a missing range bit did not rule it out.
  const FakeFace supplement = {logFont("Velmora Layout Supplement", 400), &f.supplement};
  // Opening this face fails; the search must pass over it and still return StatusOk.
  const FakeFace broken = {logFont("Unmakeable", 400), nullptr};
  struct Case {
    const char* name;
    std::vector<FakeFace> installed;
    std::u16string text;
    // One index into faces per UTF-16 unit, not per code point: "a", U+20001, "b" is four units
    // and gives 0, 1, 1, 0. Units past a terminating zero keep the 0 they were initialised with.
    std::vector<uint16_t> units;
    // Fonts are in order of first use, so the base font is not always entry 0: text starting with
    // an ideograph lists the CJK face first.
    std::vector<std::string> faces;
  } cases[] = {
      {"the base font maps everything", {cjk}, u"ab c", {0, 0, 0, 0}, {"Velmora Layout Latin"}},
      {"ideographs after Latin: the lower penalty wins over the earlier face",
       {broken, heavy, cjk}, u"a\u4E00\u4E01b", {0, 1, 1, 0},
       {"Velmora Layout Latin", "Velmora Layout CJK"}},
      {"a chosen font serves later code points first: the heavy face maps U+4E10 alone",
       {heavy, cjk}, u"\u4E10\u4E00", {0, 0}, {"Velmora Layout CJK Heavy"}},
      {"text that starts in a fallback font puts the base font second",
       {cjk}, u"\u4E00a", {0, 1}, {"Velmora Layout CJK", "Velmora Layout Latin"}},
      {"a face mapping the letter without its block's range bit is skipped",
       {supplement, hebrew}, u"\u05D0", {0}, {"Velmora Layout Hebrew"}},
      {"a code point in no block skips the range test",
       {hebrew, supplement}, u"a\u0800", {0, 1}, {"Velmora Layout Latin", "Velmora Layout Supplement"}},
      {"a block without a range bit skips the range test",
       {supplement}, u"\U00010840", {0, 0}, {"Velmora Layout Supplement"}},
      {"a supplementary ideograph takes both units",
       {cjk, supplement}, u"a\U00020001b", {0, 1, 1, 0},
       {"Velmora Layout Latin", "Velmora Layout Supplement"}},
      {"no installed font maps it: the base font keeps it",
       {cjk, hebrew}, u"\u0E01a", {0, 0}, {"Velmora Layout Latin"}},
      {"a zero code point ends the text", {cjk}, std::u16string(u"a\0\u4E00", 3), {0, 0, 0},
       {"Velmora Layout Latin"}},
      {"a first code point of zero gives no font", {cjk}, std::u16string(u"\0a", 2), {0, 0}, {}},
      {"the same face in a second character set is one font", {latinFace, cjk}, u"\u4E00", {0},
       {"Velmora Layout CJK"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform = platformOf(c.installed);
    Assignment a = assign(&platform, c.text);
    EXPECT_EQ(a.status, StatusOk);
    EXPECT_EQ(a.units, c.units);
    EXPECT_EQ(a.faces, c.faces);
  }
}

TEST(AssignFonts, EqualPenaltiesKeepTheEarliestFace) {
  const Fixtures& f = fixtures();
  // Both faces map U+4E00 and match the request equally.
  for (int order = 0; order < 2; ++order) {
    // Running both orders shows that position decides the tie and not a property of either font.
    SCOPED_TRACE(order);
    FakeFace first = {logFont(order ? "Velmora Layout CJK" : "Velmora Layout CJK Heavy", 400),
                      order ? &f.cjk : &f.cjkHeavy};
    FakeFace second = {logFont(order ? "Velmora Layout CJK Heavy" : "Velmora Layout CJK", 400),
                       order ? &f.cjkHeavy : &f.cjk};
    // A Swiss face against a request without a family costs 50. A penalty of 0 would end the
    // search at the first face and leave the tie untested.
    first.font.pitchAndFamily = second.font.pitchAndFamily = FamilySwiss | PitchVariable;
    FakePlatform platform = platformOf({first, second});
    Assignment a = assign(&platform, u"\u4E00");
    ASSERT_EQ(a.faces.size(), 1u);
    EXPECT_EQ(a.faces[0], first.font.faceName);
    EXPECT_EQ(platform.opens, (std::vector<int>{1, 1})); // penalty 50: the search goes on
  }
}

TEST(AssignFonts, APerfectMatchEndsTheSearch) {
  const Fixtures& f = fixtures();
  FakePlatform platform = platformOf({{logFont("Velmora Layout Hebrew", 400), &f.hebrew},
                                      {logFont("Velmora Layout CJK", 400), &f.cjk},
                                      {logFont("Velmora Layout CJK Heavy", 400), &f.cjkHeavy}});
  platform.faces[1].font.pitchAndFamily = 0; // penalty 0 against the request
  Assignment a = assign(&platform, u"\u4E00");
  EXPECT_EQ(a.faces, (std::vector<std::string>{"Velmora Layout CJK"}));
  // Hebrew also has penalty 0 but lacks the ideograph, so it is read and the search continues. CJK
  // maps it at penalty 0, and the third face, although an equal match, is never opened.
  EXPECT_EQ(platform.opens, (std::vector<int>{1, 1, 0}));
}

TEST(AssignFonts, EnumeratesOnceAndReadsEachFaceOnce) {
  const Fixtures& f = fixtures();
  FakePlatform platform = platformOf({{logFont("Velmora Layout Hebrew", 400), &f.hebrew},
                                      {logFont("Unmakeable", 400), nullptr},
                                      {logFont("Velmora Layout Arabic", 400), &f.arabic},
                                      {logFont("Velmora Layout CJK", 400), &f.cjk}});
  // Thai: no face maps it, so every code point ranks all faces again; then Hebrew, Arabic
  // and ideographs, each in a new font.
  Assignment a = assign(&platform, u"\u0E01\u0E02\u0E03\u05D0\u0627\u4E00\u0E04");
  EXPECT_EQ(a.status, StatusOk);
  // The four Thai units fall back to the base font at index 0; Hebrew, Arabic and CJK then join
  // the list as 1, 2 and 3.
  EXPECT_EQ(a.units, (std::vector<uint16_t>{0, 0, 0, 1, 2, 3, 0}));
  EXPECT_EQ(platform.enumerations, 1);
  // The face that cannot be made also shows 1: a failed open is remembered and not retried for the
  // next code point.
  EXPECT_EQ(platform.opens, (std::vector<int>{1, 1, 1, 1}));
}

TEST(AssignFonts, AFailedEnumerationIsTheStatus) {
  FallbackSource source = {
      [](void*, CandidateCache*, const LogFontRecord*) -> Status { return StatusNotEnoughMemory; },
      [](void*, CandidateFace*) -> Status { return StatusOk; }, nullptr};
  LogFontRecord base = logFont("Velmora Layout Latin", 400);
  LayoutFonts fonts = {};
  CandidateCache cache = {};
  uint16_t units[2] = {};
  // The ideograph is what calls for a fallback, since the Latin font does not map it. The open
  // callback succeeds, so the error can only come from the enumeration.
  EXPECT_EQ(assignFontsFrom(&source, &base, &fixtures().latin.tables, u"a\u4E00", 2, units, &fonts,
                            &cache),
            StatusNotEnoughMemory);
  releaseCandidateCache(&cache);
}

TEST(AddLayoutFont, OneEntryPerChecksumAndAFullListAnswersZero) {
  LayoutFonts fonts = {};
  std::vector<FontTables> tables(LayoutFontLimit + 1);
  LogFontRecord font = logFont("any", 400);
  // The checksum is the only field that tells these tables apart; no font data stands behind them.
  for (uint32_t i = 0; i <= LayoutFontLimit; ++i) tables[i].cmapChecksum = 1000 + i;
  for (uint32_t i = 0; i < LayoutFontLimit; ++i) ASSERT_EQ(addLayoutFont(&fonts, &font, &tables[i]), i);
  FontTables again = {};
  again.cmapChecksum = 1000 + 7;
  // A full list gives everything the first font, even a font it holds.
  EXPECT_EQ(addLayoutFont(&fonts, &font, &tables[LayoutFontLimit]), 0u);
  // Checksum 1007 is already entry 7, yet the answer is 0: being full takes precedence over
  // finding a match.
  EXPECT_EQ(addLayoutFont(&fonts, &font, &again), 0u);
  EXPECT_EQ(fonts.count, LayoutFontLimit);
  LayoutFonts few = {};
  addLayoutFont(&few, &font, &tables[0]);
  addLayoutFont(&few, &font, &tables[7]);
  // With room left, the same checksum is found at index 1, where tables[7] was added, and the
  // count stays 2.
  EXPECT_EQ(addLayoutFont(&few, &font, &again), 1u);
  EXPECT_EQ(few.count, 2u);
}

TEST(AdjustCandidate, TakesTheRequestHeightAndTrueTypePrecision) {
  LogFontRecord request = logFont("base", 400);
  request.height = -27;
  LogFontRecord enumerated = logFont("face", 700, 161);
  enumerated.height = 33;
  enumerated.width = 14;
  enumerated.escapement = 900;
  enumerated.orientation = 900;
  enumerated.outPrecision = 3;
  // Size comes from the request, and the enumerated width and angles are cleared; weight,
  // character set and name must stay, as they describe the face itself.
  adjustCandidate(&enumerated, &request);
  EXPECT_EQ(enumerated.height, -27);
  EXPECT_EQ(enumerated.width, 0);
  EXPECT_EQ(enumerated.escapement, 0);
  EXPECT_EQ(enumerated.orientation, 0);
  EXPECT_EQ(enumerated.outPrecision, 7);
  EXPECT_EQ(enumerated.weight, 700);
  EXPECT_EQ(enumerated.charSet, 161);
  EXPECT_STREQ(enumerated.faceName, "face");
}

// The platform binding's way with remembered faces: one fingerprinting pass, and a full
// enumeration only when it differs from the remembered one.
Status rememberingEnumerate(void* context, CandidateCache* cache, const LogFontRecord* request) {
  auto* p = static_cast<FakePlatform*>(context);
  ++p->enumerations;
  uint32_t fingerprint = EmptyFingerprint;
  // Each result seeds the next call, so the final value depends on all the records and their
  // order.
  for (const FakeFace& f : p->faces) fingerprint = fingerprintFace(fingerprint, &f.font, sizeof(f.font));
  // When this holds, the cache keeps its candidates and the tables already read. The request is
  // passed too because the height may have changed since the last layout.
  if (rememberedFacesStand(cache, uint32_t(p->faces.size()), fingerprint, request)) return StatusOk;
  CandidateCache fresh = {};
  for (const FakeFace& f : p->faces) {
    Status s = appendCandidate(&fresh, &f.font, request);
    if (s != StatusOk) return s;
  }
  // The fingerprint must be set before the swap, so that the next pass has something to compare
  // with. The swap comes last, after every face has been appended.
  fresh.fingerprint = fingerprint;
  replaceRememberedFaces(cache, &fresh);
  return StatusOk;
}

TEST(RememberedFaces, StayWhileTheSameFacesAreListedAndFollowAChange) {
  const Fixtures& f = fixtures();
  FakePlatform platform = platformOf({{logFont("Velmora Layout Hebrew", 400), &f.hebrew},
                                      {logFont("Velmora Layout CJK Heavy", 700), &f.cjkHeavy}});
  // Three slots for two faces, as a third is installed later. rememberingEnumerate never resets
  // the counts, so they add up over the layouts.
  platform.opens.assign(3, 0);
  FallbackSource source = {rememberingEnumerate, fakeOpen, &platform};
  CandidateCache remembered = {};
  LogFontRecord base = logFont("Velmora Layout Latin", 400);
  base.pitchAndFamily = 0;
  struct Layout {
    const char* name;
    int32_t height;       // of the request
    bool addCjk;          // install the lighter CJK face before this layout
    const char* face;     // the font of the ideograph
    std::vector<int> opens; // reads of each face so far: Hebrew, CJK Heavy, CJK
  } layouts[] = {
      {"the first layout reads the faces it ranks", -20, false, "Velmora Layout CJK Heavy", {1, 1, 0}},
      {"the same faces: nothing is read again, the height is the new request's", -32, false,
       "Velmora Layout CJK Heavy", {1, 1, 0}},
      {"a face added: the faces are listed and read anew", -20, true, "Velmora Layout CJK", {2, 2, 1}},
      {"and stay again", -20, false, "Velmora Layout CJK", {2, 2, 1}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    if (l.addCjk) platform.faces.push_back({logFont("Velmora Layout CJK", 400), &f.cjk});
    base.height = l.height;
    LayoutFonts fonts = {};
    uint16_t units[2] = {};
    // Makes the next layout call the enumerator again while the remembered faces stay in the
    // cache; otherwise the added face would go unnoticed.
    remembered.enumerated = 0;
    ASSERT_EQ(assignFontsFrom(&source, &base, &f.latin.tables, u"a\u4E00", 2, units, &fonts,
                              &remembered),
              StatusOk);
    ASSERT_EQ(fonts.count, 2u);
    EXPECT_STREQ(fonts.templates[1].faceName, l.face);
    // Checks that a reused candidate follows the new request: the second layout asks for -32 after
    // the first asked for -20, without another read.
    EXPECT_EQ(fonts.templates[1].height, l.height);
    EXPECT_EQ(platform.opens, l.opens);
  }
  releaseCandidateCache(&remembered);
}

TEST(RememberedFaces, TheFingerprintTellsFacesAndTheirOrderApart) {
  const LogFontRecord a = logFont("A", 400), b = logFont("B", 400), bold = logFont("A", 700);
  auto of = [](std::vector<LogFontRecord> faces) {
    uint32_t f = EmptyFingerprint;
    for (const LogFontRecord& face : faces) f = fingerprintFace(f, &face, sizeof(face));
    return f;
  };
  EXPECT_EQ(of({a, b}), of({a, b}));
  EXPECT_NE(of({a, b}), of({b, a}));
  // The two records share a name and differ only in weight, so the name alone would not be enough.
  EXPECT_NE(of({a}), of({bold}));
  EXPECT_NE(of({a}), of({a, b}));
  // Bytes after the last whole word count too.
  const uint8_t one[5] = {1, 2, 3, 4, 5}, other[5] = {1, 2, 3, 4, 6};
  EXPECT_NE(fingerprintFace(EmptyFingerprint, one, 5), fingerprintFace(EmptyFingerprint, other, 5));
}

} // namespace
