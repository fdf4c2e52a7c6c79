// Row matching of message maps and the order of the dispatch over a built-in table and a map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/window/message_map.h"

namespace {

constexpr uint32_t Command = 0x0111; // WM_COMMAND
constexpr uint32_t Paint = 0x000F;
constexpr uint32_t Size = 0x0005;

uint32_t wParamOf(uint32_t control, uint32_t code) { return (code << 16) | control; }

// Every handler notes its name; the result it gives is set per case.
std::vector<std::string> ran;
MsgResult builtinResult;
MsgResult mapResult;

MsgResult builtinA(HWND, uint32_t, MsgWParam, MsgLParam) {
  ran.push_back("builtinA");
  return builtinResult;
}
MsgResult builtinB(HWND, uint32_t, MsgWParam, MsgLParam) {
  ran.push_back("builtinB");
  return 77;
}
// The map handlers: each notes its own name and answers mapResult.
#define MAP_HANDLER(name)                                \
  MsgResult name(HWND, uint32_t, MsgWParam, MsgLParam) { \
    ran.push_back(#name);                                \
    return mapResult;                                    \
  }
MAP_HANDLER(anyCode)
MAP_HANDLER(code1)
MAP_HANDLER(clicked14)
MAP_HANDLER(change12)
MAP_HANDLER(everyCommand)
MAP_HANDLER(paint)
MAP_HANDLER(afterEnd)
#undef MAP_HANDLER

// Control 10 has an any-code row before a code-1 row: the first takes everything of 10.
const MessageMapEntry testMap[] = {
    {Command, 0xFFFF000A, anyCode},
    {Command, 0x0001000A, code1},
    {Command, 14, clicked14},
    {Command, 0x0300000C, change12},
    {Command, 0, everyCommand},
    {Paint, 0, paint},
    {0, 0, nullptr},
    {Size, 0, afterEnd}, // past the end row: never reached
};

const BuiltinEntry testBuiltins[] = {
    {Paint, builtinA},
    {Paint, builtinB}, // a second row for the same message is never tried
    {Size, builtinA},
    {0, nullptr},
};

TEST(SelectorMatches, ControlAndNotificationHalves) {
  struct Case {
    uint32_t selector;
    uint32_t wParam;
    bool matches;
  } cases[] = {
      {0, 0x12345678, true},                 // 0 takes every wParam
      {14, wParamOf(14, 0), true},           // zero high half: only code 0
      {14, wParamOf(14, 1), false},          // control 14, code 1 is not a click
      {14, wParamOf(15, 0), false},          // other control
      {0x0001000A, wParamOf(10, 1), true},
      {0x0001000A, wParamOf(10, 0), false},
      {0x0300000C, wParamOf(12, 0x300), true},
      {0x0300000C, wParamOf(12, 0x400), false},
      {0xFFFF000A, wParamOf(10, 0), true},   // 0xFFFF: any code
      {0xFFFF000A, wParamOf(10, 0xFFFF), true},
      {0xFFFF000A, wParamOf(11, 0x300), false}, // but only that control
      {0xFFFF0000, wParamOf(0, 5), true},    // control 0 with any code
      {0x0000FFFF, wParamOf(0xFFFF, 0), true},
      {0x0000FFFF, wParamOf(0xFFFF, 0xFFFF), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "selector 0x" << c.selector << " wParam 0x"
                                    << c.wParam);
    EXPECT_EQ(c.matches, selectorMatches(c.selector, c.wParam));
  }
}

TEST(SelectorMatches, OnlyTheLow32BitsOfWParamCount) {
  // A wider wParam (native builds) is compared on its low 32 bits, as the platform's is.
  MsgWParam wide = static_cast<MsgWParam>(wParamOf(10, 1));
  if (sizeof(MsgWParam) > 4) wide |= static_cast<MsgWParam>(0xABCD) << 32;
  EXPECT_TRUE(selectorMatches(0x0001000A, wide));
}

TEST(DispatchMessageMap, SequenceTable) {
  struct Case {
    const char* name;
    uint32_t message;
    uint32_t wParam;
    MsgResult builtin;  // what builtinA answers
    MsgResult map;      // what the map handlers answer
    std::vector<std::string> expectRan;
    MsgResult expectResult;
  } cases[] = {
      {"any-code row takes code 0 of control 10", Command, wParamOf(10, 0), 0, 5,
       {"anyCode"}, 5},
      {"any-code row takes code 1 before the code-1 row", Command, wParamOf(10, 1), 0, 5,
       {"anyCode"}, 5},
      {"click of 14", Command, wParamOf(14, 0), 0, 6, {"clicked14"}, 6},
      {"code 1 of 14 skips the click row", Command, wParamOf(14, 1), 0, 6, {"everyCommand"},
       6},
      {"EN_CHANGE of 12", Command, wParamOf(12, 0x300), 0, 8, {"change12"}, 8},
      {"other code of 12 falls to the catch-all", Command, wParamOf(12, 0x100), 0, 8,
       {"everyCommand"}, 8},
      {"map result 0 is the result", Command, wParamOf(14, 0), 0, 0, {"clicked14"}, 0},
      {"built-in consumes: map never runs", Paint, 0, 3, 9, {"builtinA"}, 3},
      {"built-in passes on: only its first row, then the map", Paint, 0, 0, 9,
       {"builtinA", "paint"}, 9},
      {"negative built-in result counts as consumed", Paint, 0, -1, 9, {"builtinA"}, -1},
      {"built-in passes, no map row: 0", Size, 0, 0, 9, {"builtinA"}, 0},
      {"no row anywhere: 0", 0x0200, 0, 0, 9, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    builtinResult = c.builtin;
    mapResult = c.map;
    MsgResult result = dispatchMessageMap(nullptr, c.message, c.wParam, 0, testBuiltins, testMap);
    EXPECT_EQ(c.expectRan, ran);
    EXPECT_EQ(c.expectResult, result);
  }
}

TEST(DispatchMessageMap, NullTablesGiveZero) {
  ran.clear();
  EXPECT_EQ(0, dispatchMessageMap(nullptr, Paint, 0, 0, nullptr, nullptr));
  mapResult = 4;
  EXPECT_EQ(4, dispatchMessageMap(nullptr, Paint, 0, 0, nullptr, testMap));
  builtinResult = 2;
  EXPECT_EQ(2, dispatchMessageMap(nullptr, Paint, 0, 0, testBuiltins, nullptr));
  EXPECT_EQ((std::vector<std::string>{"paint", "builtinA"}), ran);
}

TEST(FindMapRow, EndRowStopsTheScan) {
  EXPECT_EQ(nullptr, findMapRow(testMap, Size, 0));
  EXPECT_EQ(&testMap[5], findMapRow(testMap, Paint, 123));
  EXPECT_EQ(nullptr, findMapRow(testMap, 0, 0)); // the end row itself is no row
}

TEST(MenuCharAnswer, ExactMnemonicGivesActionAndPosition) {
  MenuItemHead upperU = {0x10, 0, 'U', 2};
  MenuItemHead noAction = {0x11, 0, 'X', 0};
  struct Case {
    const MenuItemHead* item;
    uint32_t position;
    uint32_t wParam;
    uint32_t expect;
  } cases[] = {
      {&upperU, 3, 'U', 0x00020003},
      {&upperU, 3, 'u', 0xFFFFFFFF},          // exact: lower case does not choose it
      {&upperU, 0, 0x1234'0055, 0x00020000},  // only the low 8 bits of wParam are the char
      {&upperU, 1, 0x0155, 0x00020001},       // 0x155: low byte 0x55 'U'
      {&noAction, 7, 'X', 0x00000007},
      {nullptr, 0, 'U', 0xFFFFFFFF},          // no record
      {reinterpret_cast<const MenuItemHead*>(0x1234), 0, 'U', 0xFFFFFFFF}, // below 0x10000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " wParam " << c.wParam);
    EXPECT_EQ(c.expect, menuCharAnswer(c.item, c.position, c.wParam));
  }
}

}  // namespace
