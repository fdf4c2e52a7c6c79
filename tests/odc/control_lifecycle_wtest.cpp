// The family's start-up and shutdown in a process of their own: a second start-up does
// nothing, the dialog colouring and compareItems reach the controls' services, shutdown
// releases the arrow bitmaps and the heap, and without a heap no control is created.
#include <windows.h>

#include <gtest/gtest.h>

#include "lib/format/string_utils.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"

namespace {

uint32_t atomOf(const char* name) {
  WNDCLASSEXA info = {};
  info.cbSize = sizeof(info);
  return uint32_t(GetClassInfoExA(GetModuleHandleA(nullptr), name, &info));
}

HWND createLabel() {
  return CreateWindowExA(0, OdcLabelClass, "", WS_POPUP, 0, 0, 20, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A list item as compareItems reads it: the address of a counted string.
struct Item {
  const char16_t* text;
};

TEST(FamilyLifecycle, StartupTwiceShutdownAndNoControlWithoutTheHeap) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  const int32_t bitmaps = liveObjectCount(ObjectBitmap);
  EXPECT_EQ(odcHeapAlloc(8), nullptr); // no heap before start-up
  ASSERT_NE(odcStartup(module), 0u);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps + 2); // the two arrows
  const char* names[] = {OdcButtonClass, OdcLabelClass, OdcViewClass, OdcShapeClass,
                         OdcListClass,   OdcComboClass, OdcDropListClass};
  uint32_t atoms[7];
  for (int i = 0; i < 7; ++i) {
    atoms[i] = atomOf(names[i]);
    EXPECT_NE(atoms[i], 0u) << names[i];
  }
  const ArrowBitmap* arrow = odcArrowBitmap(0);
  ASSERT_NE(arrow->bitmap, nullptr);
  EXPECT_GT(arrow->width, 0);
  EXPECT_GT(arrow->height, 0);
  EXPECT_NE(odcArrowBitmap(1)->bitmap, nullptr);

  // The second call returns at once: nothing registered or loaded again.
  EXPECT_NE(odcStartup(module), 0u);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps + 2);
  EXPECT_EQ(odcArrowBitmap(0), arrow);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(atomOf(names[i]), atoms[i]) << names[i];

  // compareItems converts through buffers from the private heap, all given back.
  OdcHeapUse before = odcHeapUse();
  static const char16_t apple[] = {6, u'a', u'p', u'p', u'l', u'e', 0};
  static const char16_t berry[] = {6, u'B', u'e', u'r', u'r', u'y', 0};
  Item a = {apple}, b = {berry};
  ItemCompareState narrow = {1, 0, 0x04E40409};
  EXPECT_LT(compareItems(&a, &b, &narrow), 0);
  EXPECT_GT(compareItems(&b, &a, &narrow), 0);
  EXPECT_EQ(odcHeapUse().blocks, before.blocks);

  HWND label = createLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(odcHeapUse().blocks, before.blocks + 1); // its record
  DestroyWindow(label);
  EXPECT_EQ(odcHeapUse().blocks, before.blocks);

  odcShutdown();
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
  EXPECT_EQ(odcArrowBitmap(0)->bitmap, nullptr);
  EXPECT_EQ(odcHeapAlloc(8), nullptr);
  // The classes stay registered, but a control cannot live without its record.
  EXPECT_NE(atomOf(OdcLabelClass), 0u);
  EXPECT_EQ(createLabel(), nullptr);
  // compareItems is back on the process heap.
  EXPECT_LT(compareItems(&a, &b, &narrow), 0);
  odcShutdown(); // a second shutdown finds nothing to release
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
}

} // namespace
