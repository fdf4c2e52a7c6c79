// Reads an extended dialog template back into plain values, checking every length, so
// that the tests of the message box and the about box can compare what the platform will
// be given with what was meant.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dialog_template {

struct Item {
  uint32_t offset; // of the item in the template
  uint32_t helpId, exStyle, style;
  int16_t x, y, cx, cy;
  uint32_t id;
  std::string className; // "#130" for the ordinal 0x82
  std::u16string title;
  uint16_t extraCount;
};

struct Template {
  bool ok = false;
  uint16_t version, signature;
  uint32_t helpId, exStyle, style;
  uint16_t count;
  int16_t x, y, cx, cy;
  uint16_t menu, windowClass;
  std::u16string title;
  uint16_t points = 0, weight = 0;
  uint8_t italic = 0, charset = 0;
  std::u16string face;
  std::vector<Item> items;
  uint32_t size = 0; // bytes read
};

struct Reader {
  const uint8_t* p;
  uint32_t size;
  uint32_t at;
  bool ok;
  uint32_t u16() {
    if (!ok || size - at < 2) return ok = false, 0;
    uint32_t v = uint32_t(p[at]) | uint32_t(p[at + 1]) << 8;
    at += 2;
    return v;
  }
  uint32_t u32() {
    uint32_t low = u16();
    return low | (u16() << 16);
  }
  std::u16string text() {
    std::u16string s;
    for (uint32_t u = u16(); ok && u != 0; u = u16()) s.push_back(char16_t(u));
    return s;
  }
  std::string nameOrOrdinal() {
    uint32_t first = u16();
    if (first == 0xFFFF) return "#" + std::to_string(u16());
    std::string s;
    for (uint32_t u = first; ok && u != 0; u = u16()) s.push_back(char(u));
    return s;
  }
};

inline Template read(const void* data, uint32_t size) {
  Template t;
  Reader r = {static_cast<const uint8_t*>(data), size, 0, true};
  t.version = uint16_t(r.u16());
  t.signature = uint16_t(r.u16());
  t.helpId = r.u32();
  t.exStyle = r.u32();
  t.style = r.u32();
  t.count = uint16_t(r.u16());
  t.x = int16_t(r.u16());
  t.y = int16_t(r.u16());
  t.cx = int16_t(r.u16());
  t.cy = int16_t(r.u16());
  t.menu = uint16_t(r.u16());
  t.windowClass = uint16_t(r.u16());
  t.title = r.text();
  if (t.style & 0x40) { // DS_SETFONT
    t.points = uint16_t(r.u16());
    t.weight = uint16_t(r.u16());
    uint32_t italicCharset = r.u16();
    t.italic = uint8_t(italicCharset);
    t.charset = uint8_t(italicCharset >> 8);
    t.face = r.text();
  }
  for (uint32_t i = 0; r.ok && i < t.count; ++i) {
    r.at = (r.at + 3) & ~3u;
    Item item;
    item.offset = r.at;
    item.helpId = r.u32();
    item.exStyle = r.u32();
    item.style = r.u32();
    item.x = int16_t(r.u16());
    item.y = int16_t(r.u16());
    item.cx = int16_t(r.u16());
    item.cy = int16_t(r.u16());
    item.id = r.u32();
    item.className = r.nameOrOrdinal();
    item.title = r.text();
    item.extraCount = uint16_t(r.u16());
    r.at += item.extraCount;
    if (r.ok) t.items.push_back(item);
  }
  t.ok = r.ok && r.at <= size;
  t.size = r.at;
  return t;
}

// What an item of a template is meant to hold; every item is expected 4-aligned, with no
// help id, an empty title and no extra bytes.
struct WantItem {
  uint32_t id, exStyle, style;
  int16_t x, y, cx, cy;
  const char* className;
};

template <size_t N>
void expectItems(const Template& t, const WantItem (&want)[N]) {
  ASSERT_EQ(N, t.items.size());
  for (size_t i = 0; i < N; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const Item& item = t.items[i];
    EXPECT_EQ(0u, item.offset % 4);
    EXPECT_EQ(0u, item.helpId);
    EXPECT_EQ(want[i].id, item.id);
    EXPECT_EQ(want[i].exStyle, item.exStyle);
    EXPECT_EQ(want[i].style, item.style);
    EXPECT_EQ(want[i].x, item.x);
    EXPECT_EQ(want[i].y, item.y);
    EXPECT_EQ(want[i].cx, item.cx);
    EXPECT_EQ(want[i].cy, item.cy);
    EXPECT_EQ(want[i].className, item.className);
    EXPECT_EQ(u"", item.title);
    EXPECT_EQ(0, item.extraCount);
  }
}

} // namespace dialog_template
