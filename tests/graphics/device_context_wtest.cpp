// Device-context state records on the real platform: what is saved comes back, objects
// selected in between are deselected, memory contexts are made and released.
#include <windows.h>

#include <gtest/gtest.h>

#include "lib/graphics/device_context.h"

namespace {

TEST(DeviceContext, AbsentRecordsAndEmptyContextsAreInvalidParameters) {
  DcState empty = {};
  EXPECT_EQ(saveDcState(nullptr), StatusInvalidParameter);
  // The address is not null but can't be read, so the call has to refuse it without touching the
  // record.
  EXPECT_EQ(restoreDcState(reinterpret_cast<DcState*>(0x20)), StatusInvalidParameter);
  EXPECT_EQ(createMemoryDc(nullptr, nullptr), StatusInvalidParameter);
  EXPECT_EQ(releaseMemoryDc(nullptr), StatusInvalidParameter);
  EXPECT_EQ(saveDcState(&empty), StatusInvalidParameter);
  EXPECT_EQ(restoreDcState(&empty), StatusInvalidParameter);
}

// A null record is an error but one without a context is not, so cleanup may run on a record that
// was never filled.
TEST(DeviceContext, ReleasingAnEmptyRecordDoesNothing) {
  DcState empty = {};
  EXPECT_EQ(releaseMemoryDc(&empty), StatusOk);
  EXPECT_EQ(empty.dc, nullptr);
}

TEST(DeviceContext, RestoreBringsBackColoursModeAndObjects) {
  DcState memory = {};
  ASSERT_EQ(createMemoryDc(nullptr, &memory), StatusOk);
  ASSERT_NE(memory.dc, nullptr);
  HDC dc = memory.dc;
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  SetBkMode(dc, OPAQUE);
  // The caller sets only the context; saving reads the colours, mode and selected objects from it
  // into the same record.
  DcState saved = {};
  saved.dc = dc;
  ASSERT_EQ(saveDcState(&saved), StatusOk);
  EXPECT_EQ(saved.textColor, RGB(1, 2, 3));
  EXPECT_EQ(saved.backgroundColor, RGB(4, 5, 6));
  EXPECT_EQ(saved.backgroundMode, static_cast<uint32_t>(OPAQUE));

  HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(7, 7, 7));
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  // The objects that SelectObject hands back are dropped here, as the saved record already holds
  // them for the restore.
  SelectObject(dc, font);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  SelectObject(dc, bitmap);
  SetTextColor(dc, RGB(200, 0, 0));
  SetBkColor(dc, RGB(0, 200, 0));
  SetBkMode(dc, TRANSPARENT);

  ASSERT_EQ(restoreDcState(&saved), StatusOk);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), saved.font);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), saved.brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), saved.pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), saved.bitmap);
  // Without this, a font that had never been selected, or was the saved one all along, would pass
  // the comparison above.
  EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font);
  // Deleting comes after the restore, since an object should not be deleted while a context holds
  // it. The test made these four, so it must delete them.
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(releaseMemoryDc(&memory), StatusOk);
}

TEST(DeviceContext, ABitmapSelectedIntoAMemoryContextIsFreeAfterTheRelease) {
  DcState memory = {};
  ASSERT_EQ(createMemoryDc(nullptr, &memory), StatusOk);
  HBITMAP stock = static_cast<HBITMAP>(GetCurrentObject(memory.dc, OBJ_BITMAP));
  // Creation also records the objects the new context starts with, which is how the release can
  // later put the first bitmap back.
  EXPECT_EQ(memory.bitmap, stock);
  HBITMAP bitmap = CreateCompatibleBitmap(memory.dc, 8, 8);
  ASSERT_NE(SelectObject(memory.dc, bitmap), nullptr);
  // The release clears the handle in the record, so a copy is kept to ask the platform about it
  // afterwards.
  HDC dc = memory.dc;
  EXPECT_EQ(releaseMemoryDc(&memory), StatusOk);
  EXPECT_EQ(memory.dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), 0u); // the context is gone
  // Selectable again elsewhere, and deletable: nothing holds it any more.
  HDC other = CreateCompatibleDC(nullptr);
  // A bitmap can be in only one context at a time, so this selection would return null if the
  // released one still held it.
  EXPECT_NE(SelectObject(other, bitmap), nullptr);
  // The stock bitmap is shared by memory contexts, so the handle taken from the first one serves
  // to free the bitmap from this one.
  SelectObject(other, stock);
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DeviceContext, AMemoryContextCompatibleWithAWindowsContext) {
  HDC screen = GetDC(nullptr);
  DcState memory = {};
  ASSERT_EQ(createMemoryDc(screen, &memory), StatusOk);
  // The record must hold a new memory context and not the screen's own, which is released
  // separately below.
  EXPECT_EQ(GetObjectType(memory.dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(releaseMemoryDc(&memory), StatusOk);
  ReleaseDC(nullptr, screen);
}

} // namespace
