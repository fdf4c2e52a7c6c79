// The program's compressed pictures, picture tables, icon tables and icons of a size, read
// from the resources linked into this test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/text/pictures.h"

namespace {

HMODULE module() { return GetModuleHandleA(nullptr); }

// MAKEINTRESOURCEA stores the number itself in the pointer's value, so the result is good for
// resource lookups and must not be read as a string.
const char* named(uint32_t number) { return MAKEINTRESOURCEA(number); }

TEST(DecodePicture, EveryPictureOfTheProgramHasItsSize) {
  struct Case { uint32_t number; int32_t width, height; };
  const Case cases[] = {{1, 96, 96},    {3, 96, 96},    {5, 96, 96},     {7, 96, 96},
                        {9, 96, 96},    {11, 48, 48},   {13, 48, 48},    {22000, 320, 16},
                        {22001, 320, 16}, {22002, 480, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The value 1 is no bitmap handle; it shows that success comes with a handle really written,
    // not with an old value left standing.
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
    ASSERT_EQ(decodePicture(module(), named(c.number), 0, &bitmap), StatusOk);
    int32_t w = 0, h = 0;
    ASSERT_NE(pixelBitmapMemory(bitmap, &w, &h), nullptr);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    DIBSECTION section;
    GetObjectA(bitmap, sizeof(section), &section);
    EXPECT_GT(section.dsBmih.biHeight, 0); // bottom-up
    DeleteObject(bitmap);
  }
}

TEST(DecodePicture, TheKeyedStripHasAlphaZeroEverywhere) {
  HBITMAP bitmap = nullptr;
  ASSERT_EQ(decodePicture(module(), named(22001), 0, &bitmap), StatusOk);
  int32_t w = 0, h = 0;
  const uint32_t* p = pixelBitmapMemory(bitmap, &w, &h);
  // The loop below indexes p up to w * h - 1, so a wrong size has to end the test here; the strip
  // has 320 * 16 = 5120 pixels.
  ASSERT_EQ(w * h, 320 * 16);
  uint32_t magenta = 0;
  for (int32_t i = 0; i < w * h; ++i) {
    ASSERT_EQ(p[i] >> 24, 0u) << i;
    // The comparison yields 0 or 1, so the sum counts the pixels that are exactly magenta with
    // alpha 0.
    magenta += p[i] == 0x00FF00FFu;
  }
  EXPECT_GT(magenta, 0u);
  EXPECT_EQ(p[0], 0x00FF00FFu); // the bottom-left corner is background
  DeleteObject(bitmap);
}

TEST(DecodePicture, AMaskResourceIsNoPictureAndAMissingOneIsNotFound) {
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
  // Resource 2 exists but does not decode, which is told apart from a missing resource; the preset
  // 1 shows that a failure clears the handle.
  EXPECT_EQ(decodePicture(module(), named(2), 0, &bitmap), StatusInvalidData);
  EXPECT_EQ(bitmap, nullptr);
  bitmap = reinterpret_cast<HBITMAP>(1);
  EXPECT_EQ(decodePicture(module(), named(9999), 0, &bitmap),
            static_cast<Status>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_EQ(decodePicture(module(), named(1), 0, nullptr), StatusInvalidParameter);
}

TEST(PictureTable, DecodesEveryRowMeasuresAndDeletes) {
  HBITMAP face = nullptr, mask = reinterpret_cast<HBITMAP>(1), missing = nullptr, strip = nullptr;
  // The row {0, nullptr} ends the table. Rows 2 and 9999 both give no picture, and 22002 stands
  // behind them to show that decoding continues.
  const PictureSlot table[] = {{1, &face}, {2, &mask}, {9999, &missing}, {22002, &strip}, {0, nullptr}};
  EXPECT_EQ(decodePictureTable(module(), 0, table), StatusOk);
  EXPECT_NE(face, nullptr);
  EXPECT_EQ(mask, nullptr);   // a mask is no picture: the table goes on
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(strip, nullptr);

  PictureRecord faceRecord = {face, 0, 0, 0, 0};
  PictureRecord empty = {nullptr, 0, 0, 7, 9};
  PictureRecord stripRecord = {strip, 24, 0, 0, 0};
  // A null pointer ends this list. The record without a bitmap stands in the middle, so it must
  // not be taken for the end.
  PictureRecord* list[] = {&faceRecord, &empty, &stripRecord, nullptr};
  EXPECT_EQ(measurePictures(list), StatusOk);
  EXPECT_EQ(faceRecord.width, 96);
  EXPECT_EQ(faceRecord.height, 96);
  EXPECT_EQ(empty.width, 7); // records without a bitmap keep their size
  EXPECT_EQ(empty.height, 9);
  // The width is that of the whole bitmap: sourceX 24 is neither subtracted from 480 nor changed.
  EXPECT_EQ(stripRecord.width, 480);
  EXPECT_EQ(stripRecord.height, 24);
  EXPECT_EQ(stripRecord.sourceX, 24);
  // Address 0x100 lies in the lowest 64 KB, which Windows keeps unmapped, so it has to be refused
  // without being read.
  EXPECT_EQ(measurePictures(reinterpret_cast<PictureRecord* const*>(0x100)), StatusInvalidParameter);

  // Deletion comes after the measuring because faceRecord and stripRecord hold the same handles,
  // which are dead from here on.
  EXPECT_EQ(deletePictureTable(table), StatusOk);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(strip, nullptr);
  EXPECT_EQ(decodePictureTable(module(), 0, nullptr), StatusInvalidParameter);
  EXPECT_EQ(deletePictureTable(nullptr), StatusInvalidParameter);
}

TEST(PictureTable, ADecodedFaceDrawsOntoTheButtonFaceColour) {
  // The way the image buttons use them: halo, then flattened onto the face colour.
  HBITMAP face = nullptr;
  ASSERT_EQ(decodePicture(module(), named(13), 0, &face), StatusOk);
  uint32_t size = 0;
  const uint8_t* mask = static_cast<const uint8_t*>(findData(module(), named(14), 0, &size));
  // One mask byte belongs to one pixel of the 48 by 48 face, 2304 in all. applyHaloMask gets no
  // mask size, so it is checked here.
  ASSERT_EQ(size, 48u * 48u);
  EXPECT_EQ(applyHaloMask(face, mask), StatusOk);
  // Both steps change face in place. The colour has three equal channels, so the result does not
  // depend on their order.
  EXPECT_EQ(flattenOnColor(face, 0x00F0F0F0u), StatusOk);
  int32_t w = 0, h = 0;
  const uint32_t* p = pixelBitmapMemory(face, &w, &h);
  EXPECT_EQ(p[0], 0xFFF0F0F0u);              // a corner: far from the disc
  // Index 24 * 48 + 24 = 1176 is row 24, column 24, next to the centre whether rows count from the
  // bottom or the top.
  EXPECT_EQ(p[24 * 48 + 24] >> 24, 0xFFu);    // the centre: opaque
  EXPECT_NE(p[24 * 48 + 24], 0xFFF0F0F0u);
  DeleteObject(face);
}

// A failed query returns 0 by 0, which makes the callers' size checks fail.
SIZE iconSize(HICON icon) {
  ICONINFO info = {};
  SIZE size = {0, 0};
  if (!GetIconInfo(icon, &info)) return size;
  BITMAP bitmap;
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  size.cx = bitmap.bmWidth;
  // An icon without a colour bitmap keeps two masks stacked in hbmMask: 32 by 64 stands for a 32
  // by 32 icon.
  size.cy = info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2;
  // GetIconInfo creates these bitmaps for the caller, so they are deleted here while the icon
  // stays usable.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return size;
}

TEST(ImageTable, LoadsTheProgramsIconAtTwoSizesAndFreesThem) {
  HICON small = nullptr, large = nullptr, missing = reinterpret_cast<HICON>(1);
  const ImageRow table[] = {{1, IMAGE_ICON, 16, 16, 0, reinterpret_cast<void**>(&small)},
                            {1, IMAGE_ICON, 32, 32, 0, reinterpret_cast<void**>(&large)},
                            {77, IMAGE_ICON, 16, 16, 0, reinterpret_cast<void**>(&missing)},
                            {0, 0, 0, 0, 0, nullptr}};
  EXPECT_EQ(loadImageTable(module(), table), StatusOk);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(iconSize(small).cx, 16);
  EXPECT_EQ(iconSize(large).cx, 32);
  freeImageTable(table);
  EXPECT_EQ(small, nullptr);
  EXPECT_EQ(large, nullptr);
  EXPECT_EQ(loadImageTable(module(), nullptr), StatusInvalidParameter);
}

TEST(LoadIconOfSize, TakesTheGroupsEntryThatFits) {
  for (int32_t size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    HICON icon = loadIconOfSize(module(), named(1), size, size);
    ASSERT_NE(icon, nullptr);
    SIZE got = iconSize(icon);
    EXPECT_EQ(got.cx, size);
    EXPECT_EQ(got.cy, size);
    // The icon belongs to the caller, so it is destroyed before the next size is loaded.
    DestroyIcon(icon);
  }
  EXPECT_EQ(loadIconOfSize(module(), named(77), 16, 16), nullptr);
}

} // namespace
