// The version-block walker. A block is a tree of nodes, each {length, value length, type,
// zero-terminated UTF-16 key, value aligned to 4, children aligned to 4}, little-endian.
// Every node is checked to lie inside its parent (and the block inside the bytes given)
// before anything in it is read, so a damaged or truncated resource ends the walk instead
// of reading past it.
#include "lib/text/version_info.h"

namespace {

constexpr uint32_t NodeHeaderBytes = 6;

// A node whose header, key and extent were checked; offsets from the walk's base.
struct VersionNode {
  uint32_t start;       // first byte of the node
  uint32_t end;         // one past its last byte (start + length)
  uint32_t valueLength; // as stored: bytes for binary values
  uint32_t keyStart;    // first unit of the key
  uint32_t valueStart;  // after the key's terminator, aligned to 4
};

uint32_t readU16(const uint8_t* base, uint32_t at) {
  return uint32_t(base[at]) | (uint32_t(base[at + 1]) << 8);
}

uint32_t align4(uint32_t offset) {
  return (offset + 3u) & ~3u;
}

// Reads the node at `at`, which must end by areaEnd. False when its length is shorter than
// a header (a length of 0 would never advance), it runs past the area, or its key has no
// terminator inside it.
bool readNode(const uint8_t* base, uint32_t at, uint32_t areaEnd, VersionNode* node) {
  if (at > areaEnd || areaEnd - at < NodeHeaderBytes) return false;
  uint32_t length = readU16(base, at);
  if (length < NodeHeaderBytes || length > areaEnd - at) return false;
  node->start = at;
  node->end = at + length;
  node->valueLength = readU16(base, at + 2);
  node->keyStart = at + NodeHeaderBytes;
  uint32_t unit = node->keyStart;
  while (unit + 2 <= node->end && readU16(base, unit) != 0) unit += 2;
  if (unit + 2 > node->end) return false;
  node->valueStart = align4(unit + 2);
  return true;
}

// Whether the node's key is exactly the text (its terminator included).
bool keyIs(const uint8_t* base, const VersionNode& node, const char16_t* text) {
  uint32_t at = node.keyStart;
  for (;; ++text, at += 2) {
    uint32_t unit = readU16(base, at); // readNode found the terminator inside the node
    if (unit != uint32_t(*text)) return false;
    if (unit == 0) return true;
  }
}

// The first node of the run [at, areaEnd) whose key is the text; false when the run ends
// or holds a damaged node first.
bool findChild(const uint8_t* base, uint32_t at, uint32_t areaEnd, const char16_t* key,
               VersionNode* found) {
  while (readNode(base, at, areaEnd, found)) {
    if (keyIs(base, *found, key)) return true;
    at = align4(found->end);
  }
  return false;
}

// The end of the block: the root's own length, but never past the bytes there are.
// False for a root that is damaged or has no full fixed information record.
bool readRoot(const uint8_t* base, uint32_t size, VersionNode* root) {
  if (!readNode(base, 0, size, root)) return false;
  if (root->valueLength < sizeof(VersionFixedInfo)) return false;
  return root->valueStart <= root->end &&
         root->end - root->valueStart >= root->valueLength;
}

// Where the node's children start: after its value, aligned to 4.
uint32_t childrenOf(const VersionNode& node) {
  return align4(node.valueStart + node.valueLength);
}

// A string value is handed out only when its terminator lies inside the node, so a reader
// of the value never runs past the resource.
bool valueIsText(const uint8_t* base, const VersionNode& node) {
  for (uint32_t at = node.valueStart; at + 2 <= node.end; at += 2)
    if (readU16(base, at) == 0) return true;
  return false;
}

} // namespace

uint32_t findVersionString(const void* firstNode, uint32_t areaLength, const char16_t* key,
                           const char16_t** valueOut) {
  if (firstNode == nullptr || key == nullptr) return 0;
  const uint8_t* base = static_cast<const uint8_t*>(firstNode);
  VersionNode node;
  if (!findChild(base, 0, areaLength, key, &node)) return 0;
  if (!valueIsText(base, node)) return 0;
  if (valueOut != nullptr)
    *valueOut = reinterpret_cast<const char16_t*>(base + node.valueStart);
  return 1;
}

uint32_t versionStringsInBlock(const void* block, uint32_t size, const VersionStringOuts* outs) {
  if (block == nullptr || outs == nullptr) return 0;
  const uint8_t* base = static_cast<const uint8_t*>(block);
  VersionNode root;
  if (!readRoot(base, size, &root)) return 0;
  if (outs->fixed != nullptr)
    *outs->fixed = reinterpret_cast<const VersionFixedInfo*>(base + root.valueStart);
  VersionNode info;
  if (!findChild(base, childrenOf(root), root.end, u"StringFileInfo", &info)) return 0;
  // Only the first string table is read: the resources carry one.
  VersionNode table;
  if (!readNode(base, childrenOf(info), info.end, &table)) return 0;
  uint32_t strings = childrenOf(table);
  const uint8_t* first = base + strings;
  uint32_t area = table.end > strings ? table.end - strings : 0;
  findVersionString(first, area, u"ProductName", outs->productName);
  findVersionString(first, area, u"FileDescription", outs->description);
  findVersionString(first, area, u"LegalCopyright", outs->legalNotice);
  findVersionString(first, area, u"CompanyName", outs->company);
  findVersionString(first, area, u"Comments", outs->comments);
  return 1;
}

uint32_t translationsInBlock(const void* block, uint32_t size, const uint32_t** listOut) {
  if (block == nullptr) return 0;
  const uint8_t* base = static_cast<const uint8_t*>(block);
  VersionNode root;
  if (!readRoot(base, size, &root)) return 0;
  VersionNode info;
  if (!findChild(base, childrenOf(root), root.end, u"VarFileInfo", &info)) return 0;
  VersionNode translation;
  if (!findChild(base, childrenOf(info), info.end, u"Translation", &translation)) return 0;
  if (translation.valueStart >= translation.end) return 0;
  uint32_t count = (translation.end - translation.valueStart) / 4;
  if (count != 0 && listOut != nullptr)
    *listOut = reinterpret_cast<const uint32_t*>(base + translation.valueStart);
  return count;
}
