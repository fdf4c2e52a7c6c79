// The item store natively: growth and its failure, insertion places, the finds' walk, the
// selection rules of a click with Ctrl, sorting of ordered, reversed and equal items, the
// item metrics, and every block given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/odc/item_store.h"

namespace {

// Each test drives the item store through a small heap table whose allocations and releases are
// counted, and which can be told to fail. Store wraps one ItemStore: add makes a counted text,
// picks its index and hands the text to itemStoreInsert, text and texts read the result back, and
// the destructor empties the store. liveBlocks and failNext are shared by the whole process, so a
// test compares liveBlocks with its own starting value and sets failNext right before the call
// that is meant to fail.
int32_t liveBlocks = 0;
int32_t failNext = 0;

void* testAllocate(uint32_t size) {
  // A refused request uses up one planned failure and leaves liveBlocks alone, since no block came
  // into being.
  if (failNext) {
    --failNext;
    return nullptr;
  }
  ++liveBlocks;
  return calloc(1, size);
}

void testRelease(void* block) {
  // A null release must return before the decrement, or liveBlocks would drop for a block that was
  // never counted.
  if (!block) return;
  --liveBlocks;
  free(block);
}

const ItemHeap heap = {testAllocate, testRelease, nullptr};

// Unit 0 of a text is its length and the characters start at unit 1, so the strings are built from
// x + 1 with x[0] units. Plain code unit order keeps the results independent of any locale. A
// sortOrder of -1 negates the answer, so one comparison serves both directions.
int32_t unitCompare(const void* a, const void* b, const ItemCompareState* state) {
  const char16_t* x = static_cast<const ItemRecord*>(a)->text;
  const char16_t* y = static_cast<const ItemRecord*>(b)->text;
  std::u16string sx(x + 1, x[0]), sy(y + 1, y[0]);
  int32_t order = sx < sy ? -1 : (sy < sx ? 1 : 0);
  return state->sortOrder == -1 ? -order : order;
}

struct Store {
  ItemStore s = {};
  // A row pitch of 10 keeps the visible row counts easy to follow: an area 35 high shows 3 rows.
  Store() { s.metrics.pitch = 10; }
  // Asking for storage of 0 slots releases the items with their texts and layouts, which the
  // liveBlocks check of the growth test relies on.
  ~Store() { itemStoreInitStorage(&s, &heap, 0); }

  Status add(const std::u16string& t) {
    char16_t* text = itemTextCreate(&heap, t.data(), uint32_t(t.size()));
    // Without a sort order the index is the count, which appends. With one, the search picks the
    // place, so the items already stored must be in that order.
    uint32_t index = s.sortOrder ? itemStoreSortedIndex(&s, text, unitCompare) : s.metrics.count;
    // The insert owns the text from here on, also when it fails, so there is nothing to free after
    // a bad status.
    return itemStoreInsert(&s, &heap, index, text);
  }
  std::u16string text(uint32_t i) const {
    const char16_t* t = s.items[i].text;
    return std::u16string(t + 1, t[0]);
  }
  std::vector<std::u16string> texts() const {
    std::vector<std::u16string> out;
    for (uint32_t i = 0; i < s.metrics.count; ++i) out.push_back(text(i));
    return out;
  }
};

TEST(ItemStore, GrowsBy32ThenByHalfAndAFailedGrowthChangesNothing) {
  // Taken before the inner scope opens. The store's destructor runs at the end of that scope, so
  // the comparison after it sees whether each block came back.
  const int32_t before = liveBlocks;
  {
    Store st;
    for (int i = 0; i < 32; ++i) ASSERT_EQ(st.add(u"x"), StatusOk);
    EXPECT_EQ(st.s.capacity, 32u);
    ASSERT_EQ(st.add(u"x"), StatusOk); // the 33rd item
    EXPECT_EQ(st.s.capacity, 64u);
    for (int i = 33; i < 96; ++i) ASSERT_EQ(st.add(u"x"), StatusOk);
    EXPECT_EQ(st.s.capacity, 96u);
    ASSERT_EQ(st.add(u"y"), StatusOk);
    EXPECT_EQ(st.s.capacity, 144u); // half again, so 100,000 adds copy the array ~25 times

    // A full array that cannot grow: 8, the items and the array as they were.
    while (st.s.metrics.count < st.s.capacity) ASSERT_EQ(st.add(u"z"), StatusOk);
    ItemRecord* items = st.s.items;
    char16_t* text = itemTextCreate(&heap, u"w", 1);
    // Set after the text has been made, otherwise itemTextCreate would use up the failure and the
    // array growth would succeed.
    failNext = 1;
    EXPECT_EQ(itemStoreInsert(&st.s, &heap, 0, text), StatusNotEnoughMemory);
    EXPECT_EQ(st.s.metrics.count, 144u);
    EXPECT_EQ(st.s.items, items);
    EXPECT_EQ(st.text(0), u"x");
    // The layout block failing after a growth: still nothing inserted (the array stays grown).
    text = itemTextCreate(&heap, u"w", 1);
    {
      // allocate(array) succeeds, allocate(layout) fails.
      struct Once {
        static void* allocate(uint32_t size) {
          static int calls = 0;
          // The text came from the other heap, so the first call here is the array and the second
          // the layout. The static counter lives on between calls, so this heap fails just once.
          return ++calls == 2 ? nullptr : testAllocate(size);
        }
      };
      const ItemHeap second = {Once::allocate, testRelease, nullptr};
      EXPECT_EQ(itemStoreInsert(&st.s, &second, 0, text), StatusNotEnoughMemory);
    }
    EXPECT_EQ(st.s.metrics.count, 144u);
    // The array did grow before the layout failed: 144 plus half of it, 72, is 216.
    EXPECT_EQ(st.s.capacity, 216u);
    EXPECT_EQ(st.text(0), u"x");

    // Slots that would not fit in 31 bits of bytes: 8 and nothing released.
    EXPECT_EQ(itemStoreInitStorage(&st.s, &heap, 0xFFFFFFFFu), StatusNotEnoughMemory);
    EXPECT_EQ(itemStoreInitStorage(&st.s, &heap, ItemSlotLimit + 1), StatusNotEnoughMemory);
    EXPECT_EQ(st.s.metrics.count, 144u);
  }
  EXPECT_EQ(liveBlocks, before);
}

TEST(ItemStore, InsertPlacesAndBadIndexes) {
  Store st;
  for (const char16_t* t : {u"a", u"b", u"c"}) st.add(t);
  char16_t* text = itemTextCreate(&heap, u"n", 1);
  // With three items, index 3 would still append; 4 would leave a gap and is refused.
  EXPECT_EQ(itemStoreInsert(&st.s, &heap, 4, text), StatusInvalidParameter); // freed by it
  EXPECT_EQ(itemStoreInsert(&st.s, &heap, 0, nullptr), StatusInvalidParameter);
  text = itemTextCreate(&heap, u"n", 1);
  EXPECT_EQ(itemStoreInsert(&st.s, &heap, 0, text), StatusOk);
  EXPECT_EQ(st.texts(), (std::vector<std::u16string>{u"n", u"a", u"b", u"c"}));
  // Removal is stricter than insertion: with four items the last valid index is 3, so the count
  // itself is refused.
  EXPECT_EQ(itemStoreRemove(&st.s, &heap, 4), StatusInvalidParameter);
  EXPECT_EQ(itemStoreRemove(&st.s, &heap, 1), StatusOk);
  EXPECT_EQ(st.texts(), (std::vector<std::u16string>{u"n", u"b", u"c"}));
  // A new item: data 0, no pictures, not selected, the control's colours, a layout record.
  const ItemRecord& r = st.s.items[0];
  EXPECT_EQ(r.itemData, 0u);
  EXPECT_EQ(r.picture, nullptr);
  EXPECT_EQ(r.state, 0u);
  EXPECT_EQ(r.textColor, ItemColorControl);
  EXPECT_EQ(r.backColor, ItemColorControl);
  ASSERT_NE(r.layout, nullptr);
  EXPECT_EQ(r.layout->size, TextLayoutSize);
}

TEST(ItemStore, TextsAreCountedAndLongOnesCut) {
  std::u16string longText(70000, u'q');
  char16_t* text = itemTextCreate(&heap, longText.data(), uint32_t(longText.size()));
  ASSERT_NE(text, nullptr);
  // The length has to fit in one 16-bit unit, so 70000 units are cut to 65535. The characters then
  // fill units 1 to 0xFFFF, and the closing zero sits at 0x10000.
  EXPECT_EQ(text[0], 0xFFFF);
  EXPECT_EQ(text[0xFFFF], u'q');
  EXPECT_EQ(text[0x10000], 0);
  testRelease(text);
  // A null source is accepted only together with length 0, which gives an empty text rather than
  // no text.
  EXPECT_EQ(itemTextCreate(&heap, nullptr, 3), nullptr);
  char16_t* empty = itemTextCreate(&heap, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  testRelease(empty);
}

TEST(ItemStore, SortedAddsAndTheSortOrders) {
  Store st;
  st.s.sortOrder = 1;
  for (const char16_t* t : {u"b", u"a", u"c"}) st.add(t);
  EXPECT_EQ(st.texts(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  // Equal texts go after the ones already there.
  st.add(u"b");
  st.s.items[2].itemData = 7;
  EXPECT_EQ(st.s.items[1].itemData, 0u);
  st.s.sortOrder = -1;
  // Writing sortOrder moves nothing by itself; the items change places only in this call.
  itemStoreSort(&st.s, unitCompare);
  EXPECT_EQ(st.texts(), (std::vector<std::u16string>{u"c", u"b", u"b", u"a"}));
}

TEST(ItemStore, SortingLargeOrderedReversedAndEqualRunsStaysSorted) {
  struct Case {
    const char* name;
    int kind; // 0 ascending, 1 descending, 2 all equal, 3 two values
  };
  const Case cases[] = {{"ascending", 0}, {"descending", 1}, {"equal", 2}, {"two values", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store st;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
      int v = c.kind == 0 ? i : c.kind == 1 ? n - i : c.kind == 2 ? 0 : i % 2;
      char16_t t[6] = {};
      for (int k = 4; k >= 0; --k, v /= 10) t[4 - k] = char16_t(u'0' + (v / 1) % 10);
      ASSERT_EQ(st.add(std::u16string(t, 5)), StatusOk);
      // The tag remembers where the item was added. After the sort, n items showing all n tags
      // proves that none was lost or doubled.
      st.s.items[i].itemData = uint32_t(i);
    }
    // Set only after the adds. Were it set earlier, add would insert in order and leave the sort
    // nothing to do.
    st.s.sortOrder = 1;
    itemStoreSort(&st.s, unitCompare);
    std::vector<bool> seen(n);
    for (int i = 0; i < n; ++i) {
      if (i) ASSERT_LE(st.text(i - 1), st.text(i)) << i;
      seen[st.s.items[i].itemData] = true;
    }
    for (int i = 0; i < n; ++i) ASSERT_TRUE(seen[i]);
  }
}

TEST(ItemStore, FindsWalkFromTheStartItselfAndWrap) {
  Store st;
  for (const char16_t* t : {u"ab", u"ac", u"b"}) st.add(t);
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 1, u"a", 1), 1);
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 2, u"a", 1), 0); // wraps
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 0xFFFFFFFFu, u"b", 1), 2);
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 9, u"ac", 2), 1); // a start past the end: from 0
  // The prefix is longer than "ab", so that item cannot match even though its two units agree.
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 0, u"abc", 3), -1);
  EXPECT_EQ(itemStoreFindPrefix(&st.s, 0, u"A", 1), -1); // exact units
  st.s.items[1].itemData = 7;
  st.s.items[2].itemData = 7;
  EXPECT_EQ(itemStoreFindData(&st.s, 0, 7), 1);
  EXPECT_EQ(itemStoreFindData(&st.s, 2, 7), 2);
  EXPECT_EQ(itemStoreFindData(&st.s, 0, 8), -1);
}

TEST(ItemStore, CtrlClickTogglesTheRunAbove) {
  Store st;
  for (int i = 0; i < 8; ++i) st.add(u"i");
  ASSERT_EQ(itemStoreSelectRange(&st.s, 2, 5), StatusOk);
  EXPECT_EQ(itemStoreSelectedCount(&st.s), 4u);
  // Item 5 is selected, so it is switched off, and so are its neighbours above in the same state:
  // 4, 3 and 2. The walk stops at item 1, which was not selected.
  ASSERT_EQ(itemStoreToggle(&st.s, 5, true), StatusOk);
  EXPECT_EQ(itemStoreSelectedCount(&st.s), 0u); // items 2 to 5 deselected
  ASSERT_EQ(itemStoreToggle(&st.s, 3, true), StatusOk);
  EXPECT_EQ(itemStoreSelectedCount(&st.s), 4u); // 3 and the unselected 0..2 above it
  EXPECT_EQ(itemStoreFirstSelected(&st.s), 0);
  EXPECT_EQ(itemStoreToggle(&st.s, 8, true), StatusInvalidParameter);
  EXPECT_EQ(itemStoreSelectRange(&st.s, 20, 30), StatusInvalidParameter);
  EXPECT_EQ(itemStoreSelectRange(&st.s, 1, -1), StatusOk); // deselects 0..1
  EXPECT_EQ(itemStoreFirstSelected(&st.s), 2);
}

TEST(ItemStore, MetricsFollowAddsAndRemovals) {
  Store st;
  for (int w : {30, 50, 40}) {
    st.add(u"t");
    ItemRecord* r = itemAt(&st.s, st.s.metrics.count - 1);
    r->layout->width = w;
    r->layout->height = uint32_t(w / 10);
    // The layout is filled in by hand, so the store has to be told to take the new size into its
    // metrics.
    itemStoreMeasureItem(&st.s, r);
  }
  // The widest text, 50, plus 4 of padding.
  EXPECT_EQ(st.s.metrics.widest, 54);
  EXPECT_EQ(st.s.metrics.tallest, 5);
  // The widest and tallest item goes, so both maxima must be found again among the rest: 40 + 4
  // and 4.
  itemStoreRemove(&st.s, &heap, 1);
  EXPECT_EQ(st.s.metrics.widest, 44);
  EXPECT_EQ(st.s.metrics.tallest, 4);
  PictureRecord picture = {nullptr, 0, 0, 16, 16};
  st.s.items[0].picture = &picture;
  st.s.items[0].indent = 3;
  // Indent 3, padding 4, then 20 for the 16 wide picture with its gap, and the text's 30, 57
  // together.
  EXPECT_EQ(itemWidth(&st.s.items[0]), 3 + 4 + 20 + 30);
  itemStoreArea(&st.s, 100, 35);
  EXPECT_EQ(st.s.metrics.visible, 3);
  // An area lower than one row still counts as one visible row.
  itemStoreArea(&st.s, 100, 5);
  EXPECT_EQ(st.s.metrics.visible, 1);
}

TEST(ItemStore, TopIndexKeepsTheLastPageFull) {
  Store st;
  for (int i = 0; i < 10; ++i) st.add(u"t");
  itemStoreArea(&st.s, 50, 40); // 4 visible
  itemStoreSetTop(&st.s, 3);
  EXPECT_EQ(st.s.metrics.first, 3u);
  itemStoreSetTop(&st.s, 9);
  // Ten items with 4 visible leave 6 as the largest top index, so 9 is pulled back. With 20 rows
  // visible everything fits and the top becomes 0.
  EXPECT_EQ(st.s.metrics.first, 6u);
  itemStoreArea(&st.s, 50, 200);
  itemStoreSetTop(&st.s, 5);
  EXPECT_EQ(st.s.metrics.first, 0u);
  // Removing the last items keeps first on an item.
  itemStoreArea(&st.s, 50, 20);
  // Two rows are visible, so 8 is allowed here; after three removals only indexes 0 to 6 exist.
  itemStoreSetTop(&st.s, 8);
  for (int i = 0; i < 3; ++i) itemStoreRemove(&st.s, &heap, st.s.metrics.count - 1);
  EXPECT_LT(st.s.metrics.first, st.s.metrics.count);
}

} // namespace
