// The item store's contract: items[0..count) are initialised records, each owning its text
// block and its layout block; slots from count to capacity are zero. first stays below
// count (0 when empty). widest and tallest are kept current by every operation that adds,
// removes or re-measures items, so that showing the store never walks all of it.
#include "lib/odc/item_store.h"

#include <cstring>

namespace {

// Keeps small stores from growing by a handful of slots at a time.
constexpr uint32_t GrowthMinimum = 32;

// Frees what the record owns and zeroes the slot, so no pointer to a freed block remains. The
// pictures are not freed. releaseLayout runs before the layout record itself is released because
// it needs that record.
void releaseItem(ItemRecord* item, const ItemHeap* heap) {
  heap->release(item->text);
  if (item->layout) {
    if (heap->releaseLayout) heap->releaseLayout(item->layout);
    heap->release(item->layout);
  }
  std::memset(item, 0, sizeof(*item));
}

// Empties the store but keeps the array and its capacity for reuse. The extent goes back to 0
// along with the count, since no item is left to account for it.
void releaseAll(ItemStore* store, const ItemHeap* heap) {
  for (uint32_t i = 0; i < store->metrics.count; ++i) releaseItem(&store->items[i], heap);
  store->metrics.count = 0;
  store->metrics.first = 0;
  store->metrics.widest = 0;
  store->metrics.tallest = 0;
}

// The slots after growing a full array of capacity slots: half as many again, at least 32
// more, at most ItemSlotLimit; 0 when it cannot grow at all.
uint32_t grownCapacity(uint32_t capacity) {
  if (capacity >= ItemSlotLimit) return 0;
  // From 0 slots this gives 32, from 40 it gives 72 and from 100 it gives 150, as long as the
  // limit allows it.
  uint32_t step = capacity / 2 > GrowthMinimum ? capacity / 2 : GrowthMinimum;
  // Comparing the room left with the step avoids computing a sum beyond the limit.
  return ItemSlotLimit - capacity < step ? ItemSlotLimit : capacity + step;
}

// A plain copy of the records: the text and layout blocks stay where they are and their ownership
// moves with the pointers.
void swapItems(ItemRecord* a, ItemRecord* b) {
  ItemRecord t = *a;
  *a = *b;
  *b = t;
}

// Compares and swaps by index in the store's own array, so the array must not be reallocated while
// a sort runs.
struct Sorter {
  ItemRecord* items;
  ItemCompare compare;
  ItemCompareState state;
  int32_t order(uint32_t a, uint32_t b) const {
    return compare(&items[a], &items[b], &state);
  }
  void swap(uint32_t a, uint32_t b) { swapItems(&items[a], &items[b]); }
};

// The median of the first, middle and last items goes last, so that ordered input does not
// make every partition one-sided.
void medianLast(Sorter* s, uint32_t lo, uint32_t hi) {
  // The three comparisons put the items at lo, mid and hi in order, which leaves the median at
  // mid; the last swap makes it the pivot. Needs at least three items.
  uint32_t mid = lo + (hi - lo) / 2;
  if (s->order(mid, lo) < 0) s->swap(mid, lo);
  if (s->order(hi, lo) < 0) s->swap(hi, lo);
  if (s->order(hi, mid) < 0) s->swap(hi, mid);
  s->swap(mid, hi);
}

// Three-way partition of lo..hi around the last item: the scans gather the items equal to
// it at both ends, and after the pivot has gone to its place they are swapped next to it.
// The parts still to sort are lo..*lessEnd and *greaterStart..hi (either may be empty).
void partition(Sorter* s, int32_t lo, int32_t hi, int32_t* lessEnd, int32_t* greaterStart) {
  // The pivot stays at hi until the scans have met, so this index remains valid for all
  // comparisons in the loop.
  const uint32_t v = uint32_t(hi);
  // Items lo..p and q..hi-1 are the equal ones gathered so far. With keys 2 1 2 3 2 the scans and
  // the pivot's swap give 2 1 2 2 3, and moving the equal ones inwards gives 1 2 2 2 3; lessEnd is
  // then 0 and greaterStart 4, so nothing is left to sort.
  int32_t i = lo - 1, j = hi, p = lo - 1, q = hi;
  for (;;) {
    while (s->order(uint32_t(++i), v) < 0)
      if (i == hi) break;
    // The pivot stops the upward scan, but nothing need stop this one at the low end, hence the
    // test against lo.
    while (s->order(v, uint32_t(--j)) < 0)
      if (j == lo) break;
    if (i >= j) break;
    s->swap(uint32_t(i), uint32_t(j));
    if (s->order(uint32_t(i), v) == 0) s->swap(uint32_t(++p), uint32_t(i));
    if (s->order(v, uint32_t(j)) == 0) s->swap(uint32_t(j), uint32_t(--q));
  }
  s->swap(uint32_t(i), v);
  j = i - 1;
  i = i + 1;
  for (int32_t k = lo; k <= p; ++k, --j) s->swap(uint32_t(k), uint32_t(j));
  for (int32_t k = hi - 1; k >= q; --k, ++i) s->swap(uint32_t(i), uint32_t(k));
  *lessEnd = j;
  *greaterStart = i;
}

// Sorts lo..hi; the recursion takes the smaller part, so its depth stays below 32.
void quickSort(Sorter* s, int32_t lo, int32_t hi) {
  // Signed bounds matter here: lessEnd can be lo - 1, which is -1 for a part that starts at 0.
  while (hi > lo) {
    if (hi - lo >= 2) medianLast(s, uint32_t(lo), uint32_t(hi));
    int32_t lessEnd = 0, greaterStart = 0;
    partition(s, lo, hi, &lessEnd, &greaterStart);
    // Both sides are one less than the number of items in their part, so the comparison is fair.
    // The larger part is handled by the loop instead of a call.
    if (lessEnd - lo < hi - greaterStart) {
      quickSort(s, lo, lessEnd);
      lo = greaterStart;
    } else {
      quickSort(s, greaterStart, hi);
      hi = lessEnd;
    }
  }
}

bool startsWith(const ItemRecord* item, const char16_t* prefix, uint32_t length) {
  const char16_t* text = item->text;
  // An item without text matches the empty prefix and nothing else.
  if (!text) return length == 0;
  // The first unit holds the length, so checking it keeps the comparison inside the text. The
  // comparison is by exact units, so case matters.
  if (text[0] < length) return false;
  return std::memcmp(text + 1, prefix, length * sizeof(char16_t)) == 0;
}

// The start of the finds' walk.
uint32_t walkStart(const ItemStore* store, uint32_t start) {
  return start < store->metrics.count ? start : 0;
}

int32_t pictureWidth(const PictureRecord* picture) {
  return picture ? picture->width : 0;
}

} // namespace

// Builds the stored form of a text: a count, the units, then a zero. Three units take five: 3, the
// units, 0. Longer input is cut to ItemTextUnitLimit; null units are accepted with length 0. The
// caller owns the result.
char16_t* itemTextCreate(const ItemHeap* heap, const char16_t* units, uint32_t length) {
  if (!units && length) return nullptr;
  if (length > ItemTextUnitLimit) length = ItemTextUnitLimit;
  char16_t* text = static_cast<char16_t*>(heap->allocate((length + 2) * sizeof(char16_t)));
  if (!text) return nullptr;
  text[0] = char16_t(length);
  if (length) std::memcpy(text + 1, units, length * sizeof(char16_t));
  text[length + 1] = 0;
  return text;
}

// Makes room for one more item. Growing moves the records to a new array, so ItemRecord pointers
// taken earlier become stale, while the text and layout blocks keep their addresses. On failure
// the old array is untouched.
Status itemStoreReserve(ItemStore* store, const ItemHeap* heap) {
  if (store->metrics.count < store->capacity) return StatusOk;
  uint32_t slots = grownCapacity(store->capacity);
  if (slots == 0) return StatusNotEnoughMemory;
  ItemRecord* grown = static_cast<ItemRecord*>(heap->allocate(slots * sizeof(ItemRecord)));
  if (!grown) return StatusNotEnoughMemory;
  if (store->metrics.count)
    std::memcpy(grown, store->items, store->metrics.count * sizeof(ItemRecord));
  heap->release(store->items);
  store->items = grown;
  store->capacity = slots;
  return StatusOk;
}

// Takes over the text whatever the outcome: the store owns it on success, and it is released on
// failure. An index equal to the count appends. widest and tallest are not touched here;
// itemStoreMeasureItem takes an item into them.
Status itemStoreInsert(ItemStore* store, const ItemHeap* heap, uint32_t index, char16_t* text) {
  if (!text || index > store->metrics.count) {
    heap->release(text);
    return StatusInvalidParameter;
  }
  Status s = itemStoreReserve(store, heap);
  TextLayout* layout =
      s == StatusOk ? static_cast<TextLayout*>(heap->allocate(sizeof(TextLayout))) : nullptr;
  // Growth may already have succeeded at this point; the store is then just larger, with its items
  // and count unchanged.
  if (!layout) {
    heap->release(text);
    return StatusNotEnoughMemory;
  }
  layout->size = TextLayoutSize;
  ItemRecord* slot = &store->items[index];
  // Shifts the later records up by one, which relies on the free slot that itemStoreReserve has
  // ensured.
  std::memmove(slot + 1, slot, (store->metrics.count - index) * sizeof(ItemRecord));
  std::memset(slot, 0, sizeof(*slot));
  slot->text = text;
  slot->textColor = ItemColorControl;
  slot->backColor = ItemColorControl;
  slot->layout = layout;
  ++store->metrics.count;
  return StatusOk;
}

// Binary search for the place after the items that compare equal, so equal texts keep their order
// of arrival. With A B B C, a new B goes to index 3. The store must already be in the order of
// this comparison.
uint32_t itemStoreSortedIndex(const ItemStore* store, const char16_t* text, ItemCompare compare) {
  ItemRecord probe = {};
  // The probe merely borrows the text and is never released; the comparison finds zeros in its
  // other fields.
  probe.text = const_cast<char16_t*>(text);
  ItemCompareState state = itemCompareState(store);
  uint32_t lo = 0, hi = store->metrics.count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (compare(&probe, &store->items[mid], &state) < 0) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

Status itemStoreRemove(ItemStore* store, const ItemHeap* heap, uint32_t index) {
  ItemRecord* item = itemAt(store, index);
  if (!item) return StatusInvalidParameter;
  // Decided before the release, because releaseItem frees the layout and clears the fields that
  // the measurements come from.
  bool measured = itemWidth(item) >= store->metrics.widest ||
                  int32_t(item->layout ? item->layout->height : 0) >= store->metrics.tallest;
  releaseItem(item, heap);
  uint32_t after = store->metrics.count - index - 1;
  std::memmove(item, item + 1, after * sizeof(ItemRecord));
  --store->metrics.count;
  // The move leaves a second copy of the last record here, whose blocks belong to the slot below;
  // zeroing it keeps a single owner.
  std::memset(&store->items[store->metrics.count], 0, sizeof(ItemRecord));
  if (store->metrics.first >= store->metrics.count)
    store->metrics.first = store->metrics.count ? store->metrics.count - 1 : 0;
  // Only the widest or tallest item's going changes the extent.
  if (measured) itemStoreMeasure(store);
  return StatusOk;
}

void itemStoreReset(ItemStore* store, const ItemHeap* heap) { releaseAll(store, heap); }

// Replaces the array with an empty one of the given size. The new array is allocated first, so a
// failure leaves the old items intact; 0 slots leaves no array at all.
Status itemStoreInitStorage(ItemStore* store, const ItemHeap* heap, uint32_t slots) {
  ItemRecord* fresh = nullptr;
  if (slots) {
    if (slots > ItemSlotLimit) return StatusNotEnoughMemory;
    fresh = static_cast<ItemRecord*>(heap->allocate(slots * sizeof(ItemRecord)));
    if (!fresh) return StatusNotEnoughMemory;
  }
  // The items must go before the array that holds their pointers.
  releaseAll(store, heap);
  heap->release(store->items);
  store->items = fresh;
  store->capacity = slots;
  return StatusOk;
}

ItemRecord* itemAt(const ItemStore* store, uint32_t index) {
  return index < store->metrics.count ? &store->items[index] : nullptr;
}

int32_t itemStoreFindPrefix(const ItemStore* store, uint32_t start, const char16_t* prefix,
                            uint32_t length) {
  uint32_t n = store->metrics.count;
  if (!prefix && length) return -1;
  // Visits each item once, beginning with start itself and wrapping round: with 5 items and start
  // 3 the order is 3, 4, 0, 1, 2. An empty store falls straight through to -1.
  for (uint32_t k = 0, i = walkStart(store, start); k < n; ++k, i = i + 1 == n ? 0 : i + 1)
    if (startsWith(&store->items[i], prefix, length)) return int32_t(i);
  return -1;
}

int32_t itemStoreFindData(const ItemStore* store, uint32_t start, uint32_t value) {
  uint32_t n = store->metrics.count;
  for (uint32_t k = 0, i = walkStart(store, start); k < n; ++k, i = i + 1 == n ? 0 : i + 1)
    if (store->items[i].itemData == value) return int32_t(i);
  return -1;
}

Status itemStoreSelectOnly(ItemStore* store, uint32_t index) {
  // Checked before the loop, so a bad index leaves the present selection as it was.
  if (index >= store->metrics.count) return StatusInvalidParameter;
  for (uint32_t i = 0; i < store->metrics.count; ++i) store->items[i].state &= ~ItemSelected;
  store->items[index].state |= ItemSelected;
  return StatusOk;
}

Status itemStoreSetSelected(ItemStore* store, uint32_t index, uint32_t on) {
  ItemRecord* item = itemAt(store, index);
  if (!item) return StatusInvalidParameter;
  if (on) item->state |= ItemSelected;
  else item->state &= ~ItemSelected;
  return StatusOk;
}

int32_t itemStoreFirstSelected(const ItemStore* store) {
  for (uint32_t i = 0; i < store->metrics.count; ++i)
    if (store->items[i].state & ItemSelected) return int32_t(i);
  return -1;
}

uint32_t itemStoreSelectedCount(const ItemStore* store) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < store->metrics.count; ++i)
    if (store->items[i].state & ItemSelected) ++n;
  return n;
}

uint32_t itemStoreSelectedItems(const ItemStore* store, int32_t* out, uint32_t size) {
  uint32_t n = 0;
  // Stops when the buffer is full, so the result is the number of indices written, which may be
  // less than itemStoreSelectedCount.
  for (uint32_t i = 0; i < store->metrics.count && n < size; ++i)
    if (store->items[i].state & ItemSelected) out[n++] = int32_t(i);
  return n;
}

// The order of the ends chooses the action: 2 to 5 selects items 2..5, 5 to 2 deselects the same
// items, and equal ends select one.
Status itemStoreSelectRange(ItemStore* store, int32_t first, int32_t last) {
  bool select = last >= first;
  int64_t lo = select ? first : last, hi = select ? last : first;
  // The signed 64-bit count lets hi become -1 for an empty store, which the test below rejects.
  // With 4 items, -3 to 10 is cut to 0..3, while 6 to 9 lies wholly outside and is refused.
  int64_t count = store->metrics.count;
  if (lo < 0) lo = 0;
  if (hi >= count) hi = count - 1;
  if (lo > hi) return StatusInvalidParameter;
  for (int64_t i = lo; i <= hi; ++i) {
    if (select) store->items[i].state |= ItemSelected;
    else store->items[i].state &= ~ItemSelected;
  }
  return StatusOk;
}

Status itemStoreToggle(ItemStore* store, uint32_t index, bool run) {
  ItemRecord* item = itemAt(store, index);
  if (!item) return StatusInvalidParameter;
  uint32_t old = item->state & ItemSelected;
  item->state ^= ItemSelected;
  // With run set, the items before this one flip too, back to the first whose state differs from
  // this item's old one. For states 1 0 0 0 and index 3 the result is 1 1 1 1, the walk stopping
  // at item 0.
  for (uint32_t i = index; run && i > 0 && (store->items[i - 1].state & ItemSelected) == old; --i)
    store->items[i - 1].state ^= ItemSelected;
  return StatusOk;
}

// Equal items may change places, as the sort is not stable. A sort order of 0 leaves the items
// where they are, but the view still goes back to the top.
void itemStoreSort(ItemStore* store, ItemCompare compare) {
  if (store->metrics.count >= 2 && store->sortOrder != 0) {
    Sorter s = {store->items, compare, itemCompareState(store)};
    quickSort(&s, 0, int32_t(store->metrics.count - 1));
  }
  store->metrics.first = 0;
}

ItemCompareState itemCompareState(const ItemStore* store) {
  return ItemCompareState{store->sortOrder, store->wideCompare, store->locale};
}

int32_t itemWidth(const ItemRecord* item) {
  int32_t picture = pictureWidth(item->picture);
  int32_t selected = pictureWidth(item->selectedPicture);
  // The wider of the two pictures counts, so selecting an item does not change its width. Indent
  // 10, pictures 16 and 20 wide and text 50 wide give 10 + 4 + 24 + 50 = 88.
  int32_t wider = picture > selected ? picture : selected;
  int32_t pictures = (item->picture || item->selectedPicture) ? wider + 4 : 0;
  return item->indent + 4 + pictures + (item->layout ? item->layout->width : 0);
}

void itemStoreMeasure(ItemStore* store) {
  // Measuring an item can only raise the extent, so it has to start from 0 here to be able to
  // shrink.
  store->metrics.widest = 0;
  store->metrics.tallest = 0;
  for (uint32_t i = 0; i < store->metrics.count; ++i) itemStoreMeasureItem(store, &store->items[i]);
}

void itemStoreMeasureItem(ItemStore* store, const ItemRecord* item) {
  int32_t width = itemWidth(item);
  int32_t height = item->layout ? int32_t(item->layout->height) : 0;
  if (width > store->metrics.widest) store->metrics.widest = width;
  if (height > store->metrics.tallest) store->metrics.tallest = height;
}

void itemStoreArea(ItemStore* store, int32_t width, int32_t height) {
  store->metrics.areaWidth = width;
  // A pitch that has not been set yet counts as 1, which avoids a division by zero.
  int32_t pitch = store->metrics.pitch > 0 ? store->metrics.pitch : 1;
  int32_t visible = height / pitch;
  // Only whole rows count, and at least one: height 100 with pitch 16 shows 6.
  store->metrics.visible = visible > 1 ? visible : 1;
}

void itemStoreSetTop(ItemStore* store, uint32_t index) {
  uint32_t count = store->metrics.count;
  uint32_t visible = uint32_t(store->metrics.visible > 0 ? store->metrics.visible : 1);
  // Besides showing a short list from its top, this keeps the unsigned subtraction below from
  // wrapping.
  if (count <= visible) {
    store->metrics.first = 0;
    return;
  }
  uint32_t maxFirst = count - visible;
  // The last page stays full: with 20 items and 6 visible, a request for 18 gives 14.
  store->metrics.first = index < maxFirst ? index : maxFirst;
}
