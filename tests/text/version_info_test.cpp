// The version-block walker over blocks built in memory: the fixed record, the strings of the
// first string table and the translations of a sound block, and damaged blocks (truncated,
// zero-length nodes, keys and values without terminators, nodes running past their parent)
// that must end the walk without reading outside the bytes given. Each block is copied into
// a heap block of exactly its size, so the address sanitizer sees any read past it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "lib/text/version_info.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// One node of a block: key, value bytes, type and children; lengthOverride replaces the
// stored length when not -1, valueLengthOverride the stored value length.
struct Node {
  std::u16string key;
  Bytes value;
  uint16_t type = 0;
  std::vector<Node> children;
  int lengthOverride = -1;
  int valueLengthOverride = -1;
  bool keyTerminated = true;
};

void put16(Bytes* out, uint32_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}

void pad4(Bytes* out) {
  while (out->size() % 4) out->push_back(0);
}

// Writes the node at the end of out (which is 4-aligned), as the resource compiler lays it.
void writeNode(Bytes* out, const Node& node) {
  size_t start = out->size();
  put16(out, 0);
  put16(out, node.valueLengthOverride >= 0 ? uint32_t(node.valueLengthOverride)
                                           : uint32_t(node.value.size()));
  put16(out, node.type);
  for (char16_t unit : node.key) put16(out, unit);
  if (node.keyTerminated) put16(out, 0);
  pad4(out);
  out->insert(out->end(), node.value.begin(), node.value.end());
  for (const Node& child : node.children) {
    pad4(out);
    writeNode(out, child);
  }
  uint32_t length = node.lengthOverride >= 0 ? uint32_t(node.lengthOverride)
                                             : uint32_t(out->size() - start);
  (*out)[start] = uint8_t(length);
  (*out)[start + 1] = uint8_t(length >> 8);
}

Bytes textValue(const std::u16string& text) {
  Bytes b;
  for (char16_t unit : text) put16(&b, unit);
  put16(&b, 0);
  return b;
}

Node stringNode(const std::u16string& key, const std::u16string& text) {
  Node n;
  n.key = key;
  n.value = textValue(text);
  n.type = 1;
  n.valueLengthOverride = int(text.size() + 1); // text values count units
  return n;
}

Bytes fixedValue(uint32_t fileHigh, uint32_t fileLow, uint32_t productHigh,
                 uint32_t productLow) {
  VersionFixedInfo info = {};
  info.signature = 0xFEEF04BD;
  info.structureVersion = 0x10000;
  info.fileVersionHigh = fileHigh;
  info.fileVersionLow = fileLow;
  info.productVersionHigh = productHigh;
  info.productVersionLow = productLow;
  info.fileType = 1;
  Bytes b(sizeof info);
  memcpy(b.data(), &info, sizeof info);
  return b;
}

Node stringTable(const std::u16string& key, std::vector<Node> strings) {
  Node t;
  t.key = key;
  t.type = 1;
  t.children = std::move(strings);
  return t;
}

Node stringFileInfo(std::vector<Node> tables) {
  Node n;
  n.key = u"StringFileInfo";
  n.type = 1;
  n.children = std::move(tables);
  return n;
}

Node varFileInfo(std::vector<uint32_t> entries) {
  Node translation;
  translation.key = u"Translation";
  for (uint32_t e : entries) {
    put16(&translation.value, e & 0xFFFF);
    put16(&translation.value, e >> 16);
  }
  Node n;
  n.key = u"VarFileInfo";
  n.type = 1;
  n.children.push_back(translation);
  return n;
}

std::vector<Node> programStrings() {
  return {stringNode(u"CompanyName", u"Quillfern"),
          stringNode(u"FileDescription", u"True Type Font Analyzer"),
          stringNode(u"FileVersion", u"1.0.0.0"),
          stringNode(u"LegalCopyright", u"Copyright (C) Quillfern"),
          stringNode(u"ProductName", u"Velmora"),
          stringNode(u"ProductVersion", u"1.0.0.0")};
}

// The program's block: fixed record 1.0.0.0, one string table, one translation.
Node programRoot() {
  Node root;
  root.key = u"VS_VERSION_INFO";
  root.value = fixedValue(0x10000, 0, 0x10000, 0);
  root.children.push_back(stringFileInfo({stringTable(u"040904E4", programStrings())}));
  root.children.push_back(varFileInfo({0x04E40409}));
  return root;
}

Bytes build(const Node& root) {
  Bytes b;
  writeNode(&b, root);
  return b;
}

// A heap copy of exactly the block's size.
struct Block {
  std::unique_ptr<uint8_t[]> data;
  uint32_t size;
  explicit Block(const Bytes& bytes, size_t size)
      : data(new uint8_t[size ? size : 1]), size(uint32_t(size)) {
    memcpy(data.get(), bytes.data(), size);
  }
  explicit Block(const Bytes& bytes) : Block(bytes, bytes.size()) {}
};

std::u16string textAt(const char16_t* p) {
  return p == nullptr ? u"(null)" : std::u16string(p);
}

const char16_t Untouched[] = u"untouched";

// The outs, each starting at a sentinel so that "left as it was" can be seen.
struct Found {
  const VersionFixedInfo* fixed = reinterpret_cast<const VersionFixedInfo*>(Untouched);
  const char16_t* product = Untouched;
  const char16_t* description = Untouched;
  const char16_t* legal = Untouched;
  const char16_t* company = Untouched;
  const char16_t* comments = Untouched;
  uint32_t walk(const Block& block) {
    VersionStringOuts outs = {&fixed, &product, &description, &legal, &company, &comments};
    return versionStringsInBlock(block.data.get(), block.size, &outs);
  }
  bool allUntouched() const {
    return fixed == reinterpret_cast<const VersionFixedInfo*>(Untouched) &&
           product == Untouched && description == Untouched && legal == Untouched &&
           company == Untouched && comments == Untouched;
  }
};

// Whether p lies inside the block, with its text's terminator.
bool textInside(const Block& block, const char16_t* p) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(p);
  const uint8_t* end = block.data.get() + block.size;
  if (at < block.data.get() || at >= end) return false;
  for (; at + 2 <= end; at += 2)
    if (at[0] == 0 && at[1] == 0) return true;
  return false;
}

TEST(VersionInfo, ProgramBlockGivesFixedRecordAndStringsButNoComments) {
  Block block(build(programRoot()));
  Found f;
  EXPECT_EQ(1u, f.walk(block));
  ASSERT_EQ(block.data.get() + 40, reinterpret_cast<const uint8_t*>(f.fixed));
  EXPECT_EQ(0xFEEF04BDu, f.fixed->signature);
  EXPECT_EQ(0x10000u, f.fixed->fileVersionHigh);
  EXPECT_EQ(0u, f.fixed->fileVersionLow);
  EXPECT_EQ(0x10000u, f.fixed->productVersionHigh);
  EXPECT_EQ(u"Velmora", textAt(f.product));
  EXPECT_EQ(u"True Type Font Analyzer", textAt(f.description));
  EXPECT_EQ(u"Copyright (C) Quillfern", textAt(f.legal));
  EXPECT_EQ(u"Quillfern", textAt(f.company));
  EXPECT_EQ(Untouched, f.comments);
  for (const char16_t* p : {f.product, f.description, f.legal, f.company})
    EXPECT_TRUE(textInside(block, p));
}

TEST(VersionInfo, OutsMayBeNullAndCommentsAreFoundWhenPresent) {
  Node root = programRoot();
  root.children[0].children[0].children.push_back(stringNode(u"Comments", u"A note"));
  Block block(build(root));
  const char16_t* comments = nullptr;
  VersionStringOuts outs = {nullptr, nullptr, nullptr, nullptr, nullptr, &comments};
  EXPECT_EQ(1u, versionStringsInBlock(block.data.get(), block.size, &outs));
  EXPECT_EQ(u"A note", textAt(comments));
}

TEST(VersionInfo, TranslationsOfTheProgramBlock) {
  Block block(build(programRoot()));
  const uint32_t* list = nullptr;
  ASSERT_EQ(1u, translationsInBlock(block.data.get(), block.size, &list));
  EXPECT_EQ(0x409u, list[0] & 0xFFFF);
  EXPECT_EQ(1252u, list[0] >> 16);

  Node two = programRoot();
  two.children[1] = varFileInfo({0x04E40409, 0x04B00407});
  Block both(build(two));
  ASSERT_EQ(2u, translationsInBlock(both.data.get(), both.size, &list));
  EXPECT_EQ(0x04B00407u, list[1]);
}

// The order of the root's children does not matter; only the first string table counts.
TEST(VersionInfo, ChildOrderAndOnlyTheFirstStringTable) {
  Node root = programRoot();
  std::swap(root.children[0], root.children[1]);
  root.children[1].children.push_back(
      stringTable(u"040704B0", {stringNode(u"Comments", u"second table")}));
  Block block(build(root));
  Found f;
  EXPECT_EQ(1u, f.walk(block));
  EXPECT_EQ(u"Velmora", textAt(f.product));
  EXPECT_EQ(Untouched, f.comments);
  const uint32_t* list = nullptr;
  EXPECT_EQ(1u, translationsInBlock(block.data.get(), block.size, &list));
}

TEST(VersionInfo, KeysMatchWholeNamesOnly) {
  Bytes area;
  for (const Node& n : {stringNode(u"Product", u"prefix"), stringNode(u"ProductNameX", u"longer"),
                        stringNode(u"productname", u"case"), stringNode(u"ProductName", u"exact")}) {
    pad4(&area);
    writeNode(&area, n);
  }
  Block block(area);
  const char16_t* value = Untouched;
  ASSERT_EQ(1u, findVersionString(block.data.get(), block.size, u"ProductName", &value));
  EXPECT_EQ(u"exact", textAt(value));
  value = Untouched;
  EXPECT_EQ(0u, findVersionString(block.data.get(), block.size, u"Comments", &value));
  EXPECT_EQ(Untouched, value);
  // The area ends before the matching node: it is not seen.
  EXPECT_EQ(0u, findVersionString(block.data.get(), block.size - 20, u"ProductName", &value));
  EXPECT_EQ(0u, findVersionString(block.data.get(), 0, u"Product", &value));
}

// Every truncated copy of a block: the root then claims more than there is, so nothing is
// handed out, and no byte past the copy is read.
TEST(VersionInfo, TruncatedBlocksGiveNothing) {
  Bytes full = build(programRoot());
  for (size_t size = 0; size < full.size(); ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    Block block(full, size);
    Found f;
    EXPECT_EQ(0u, f.walk(block));
    EXPECT_TRUE(f.allUntouched());
    const uint32_t* list = nullptr;
    EXPECT_EQ(0u, translationsInBlock(block.data.get(), block.size, &list));
    EXPECT_EQ(nullptr, list);
  }
}

// A resource longer than its root: the walk stays inside the root.
TEST(VersionInfo, BytesAfterTheRootAreNotPartOfTheBlock) {
  Bytes bytes = build(programRoot());
  Bytes extra;
  writeNode(&extra, stringNode(u"Comments", u"outside"));
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  Block block(bytes);
  Found f;
  EXPECT_EQ(1u, f.walk(block));
  EXPECT_EQ(Untouched, f.comments);
}

struct Damage {
  const char* name;
  void (*apply)(Node* root);
  uint32_t walkResult;          // versionStringsInBlock
  bool productFound;            // ProductName handed out
  uint32_t translations;        // translationsInBlock
};

const Damage damages[] = {
    {"root value length 0 (no fixed record)",
     [](Node* r) { r->value.clear(); }, 0, false, 0},
    {"fixed record shorter than 52 bytes",
     [](Node* r) { r->value.resize(20); }, 0, false, 0},
    {"root value length past the root",
     [](Node* r) { r->valueLengthOverride = 0x7000; }, 0, false, 0},
    {"root length below a node header",
     [](Node* r) { r->lengthOverride = 4; }, 0, false, 0},
    {"zero-length first child",
     [](Node* r) { r->children[0].lengthOverride = 0; }, 0, false, 0},
    {"zero-length string node",
     [](Node* r) { r->children[0].children[0].children[0].lengthOverride = 0; }, 1, false, 1},
    {"string node running past its table",
     [](Node* r) { r->children[0].children[0].children[0].lengthOverride = 0xFFF0; }, 1, false,
     1},
    {"string table running past its parent",
     [](Node* r) { r->children[0].children[0].lengthOverride = 0xFFF0; }, 0, false, 1},
    // "VarFileInfo" fills its node to a 4-byte boundary, so no padding ends the key.
    {"child key without terminator",
     [](Node* r) {
       r->children[1].keyTerminated = false;
       r->children[1].children.clear();
     },
     1, true, 0},
    {"no StringFileInfo",
     [](Node* r) { r->children.erase(r->children.begin()); }, 0, false, 1},
    {"StringFileInfo without a table",
     [](Node* r) { r->children[0].children.clear(); }, 0, false, 1},
    {"no VarFileInfo", [](Node* r) { r->children.pop_back(); }, 1, true, 0},
    {"Translation without entries",
     [](Node* r) { r->children[1].children[0].value.clear(); }, 1, true, 0},
    {"Translation under another name",
     [](Node* r) { r->children[1].children[0].key = u"Translations"; }, 1, true, 0},
};

TEST(VersionInfo, DamagedBlocksEndTheWalk) {
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    Node root = programRoot();
    d.apply(&root);
    Block block(build(root));
    Found f;
    EXPECT_EQ(d.walkResult, f.walk(block));
    EXPECT_EQ(d.productFound, f.product != Untouched);
    if (f.product != Untouched) EXPECT_TRUE(textInside(block, f.product));
    const uint32_t* list = nullptr;
    EXPECT_EQ(d.translations, translationsInBlock(block.data.get(), block.size, &list));
  }
}

// A value whose text has no terminator inside its node is not handed out: a reader of it
// would run past the resource. The node itself is still stepped over.
TEST(VersionInfo, UnterminatedValueIsMissing) {
  Node root = programRoot();
  root.children[0].children[0].children.clear();
  Node bad;
  bad.key = u"ProductName";
  bad.type = 1;
  bad.value = {'V', 0, 'e', 0}; // no zero unit
  root.children[0].children[0].children.push_back(bad);
  root.children[0].children[0].children.push_back(stringNode(u"CompanyName", u"Quillfern"));
  Bytes bytes = build(root);
  Block block(bytes);
  Found f;
  EXPECT_EQ(1u, f.walk(block));
  EXPECT_EQ(Untouched, f.product);
  EXPECT_EQ(u"Quillfern", textAt(f.company));
}

TEST(VersionInfo, AbsentArguments) {
  Found f;
  VersionStringOuts outs = {&f.fixed, &f.product, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(0u, versionStringsInBlock(nullptr, 100, &outs));
  EXPECT_TRUE(f.allUntouched());
  Block block(build(programRoot()));
  EXPECT_EQ(0u, versionStringsInBlock(block.data.get(), block.size, nullptr));
  EXPECT_EQ(0u, translationsInBlock(nullptr, 100, nullptr));
  EXPECT_EQ(1u, translationsInBlock(block.data.get(), block.size, nullptr));
  EXPECT_EQ(0u, findVersionString(nullptr, 100, u"ProductName", nullptr));
}

// The resource compiler's own layout of the program's two blocks (the fuzzer's seeds, made
// from resources/version.rc by tests/fuzz/make_version_seeds.py).
Bytes seed(const char* name) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/fuzz/corpus/version_info/" + name;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(VersionInfo, CompiledResourcesOfTheProgramAndTheLibrary) {
  struct Row {
    const char* file;
    uint32_t productHigh;
    const char16_t* product;
    const char16_t* description;
  };
  const Row rows[] = {{"block-1.bin", 0x10000, u"Velmora", u"True Type Font Analyzer"},
                      {"block-32000.bin", 0x20001, u"Orlune", u"Base WIN32 routines"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Bytes bytes = seed(row.file);
    ASSERT_FALSE(bytes.empty());
    Block block(bytes);
    Found f;
    ASSERT_EQ(1u, f.walk(block));
    EXPECT_EQ(row.productHigh, f.fixed->productVersionHigh);
    EXPECT_EQ(0u, f.fixed->productVersionLow);
    EXPECT_EQ(row.product, textAt(f.product));
    EXPECT_EQ(row.description, textAt(f.description));
    EXPECT_EQ(u"Quillfern", textAt(f.company));
    EXPECT_EQ(Untouched, f.comments);
    const uint32_t* list = nullptr;
    ASSERT_EQ(1u, translationsInBlock(block.data.get(), block.size, &list));
    EXPECT_EQ(0x04E40409u, list[0]);
  }
}

} // namespace
