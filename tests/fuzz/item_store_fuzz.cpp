// The item store against a plain model: the input is a sequence of operations (add, insert,
// delete, reset, re-initialise, find by prefix and by data, select in every way, sort,
// failing allocations); after each one the store must hold exactly the model's items in
// the model's order and selection, answer every query as the model does, keep its metrics
// and unused slots as its contract says, and give every block back at the end. Any
// difference aborts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "lib/odc/item_store.h"

namespace {

// Reads past the end give 0, so an operation whose operands are cut off still decodes, and done()
// stops the run before the next one.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  bool done() const { return at >= size; }
};

// The heap: counted blocks, and a failure on demand.
int32_t liveBlocks = 0;
int32_t failAfter = -1; // allocations still allowed before one fails; -1: never

// A pending failure strikes once and then disarms itself: with failAfter at 2, two calls succeed
// (2 to 1 to 0), the third returns null and sets -1, and later calls succeed again. A zero size
// still gets one byte, so null comes back only for a failure.
void* fuzzAllocate(uint32_t size) {
  if (failAfter == 0) {
    failAfter = -1;
    return nullptr;
  }
  if (failAfter > 0) --failAfter;
  ++liveBlocks;
  return calloc(1, size ? size : 1);
}

// Null must leave the count alone, because fuzzAllocate counts no block when it returns null.
void fuzzRelease(void* block) {
  if (!block) return;
  --liveBlocks;
  free(block);
}

const ItemHeap heap = {fuzzAllocate, fuzzRelease, nullptr};

// Unit order over the counted texts, the sort order applied: a stand-in for the locale's.
int32_t unitCompare(const void* a, const void* b, const ItemCompareState* state) {
  if (a == b) return 0;
  const char16_t* x = static_cast<const ItemRecord*>(a)->text;
  const char16_t* y = static_cast<const ItemRecord*>(b)->text;
  // The first unit of a text is its length and the characters follow: "ab" is stored as 2, 'a',
  // 'b', 0.
  std::u16string sx(x + 1, x[0]), sy(y + 1, y[0]);
  int32_t order = sx < sy ? -1 : (sy < sx ? 1 : 0);
  // Only -1 reverses the result; 0 and 1 both compare ascending.
  return state->sortOrder == -1 ? -order : order;
}

struct ModelItem {
  std::u16string text;
  uint32_t data;
  bool selected;
};

// A difference names its line.
#define check(ok)                                                 \
  do {                                                            \
    if (!(ok)) {                                                  \
      fprintf(stderr, "item store differs at line %d\n", __LINE__); \
      abort();                                                    \
    }                                                             \
  } while (0)

// Gives zero to four letters out of a, b and c, so that equal texts and shared prefixes come up
// often.
std::u16string readText(Input* in) {
  std::u16string t;
  uint32_t n = in->byte() % 5;
  for (uint32_t i = 0; i < n; ++i) t.push_back(char16_t(u'a' + in->byte() % 3));
  return t;
}

// What the platform does after an insert: a layout of the text's size, measured in.
void layOut(ItemStore* store, uint32_t index) {
  // Call this only after a successful insert at the index, since the record is used without a null
  // test. Sizes follow the length, so items differ: four units give width 12 and height 11.
  ItemRecord* item = itemAt(store, index);
  item->layout->width = int32_t(item->text[0]) * 3;
  item->layout->height = 10 + item->text[0] % 3;
  itemStoreMeasureItem(store, item);
}

struct Fuzz {
  ItemStore store = {};
  std::vector<ModelItem> model;

  // Must agree with unitCompare, because the model's places are checked against those the store
  // finds with that function.
  int32_t modelOrder(const std::u16string& a, const std::u16string& b) const {
    int32_t order = a < b ? -1 : (b < a ? 1 : 0);
    return store.sortOrder == -1 ? -order : order;
  }

  bool modelSorted() const {
    for (size_t i = 1; i < model.size(); ++i)
      if (modelOrder(model[i - 1].text, model[i].text) > 0) return false;
    return true;
  }

  // Finds the first item strictly greater than the text, so a new text goes behind its equals: "b"
  // into a, b, b, c gives 3.
  uint32_t modelSortedIndex(const std::u16string& t) const {
    uint32_t i = 0;
    for (; i < model.size(); ++i) {
      if (modelOrder(t, model[i].text) < 0) break;
    }
    return i;
  }

  // A pending failure can strike either the text's allocation or the insert's own. The text is not
  // released here when the insert fails, so the store has to take it over in every case, or
  // liveBlocks would not return to 0 at the end.
  void insertText(uint32_t index, const std::u16string& t) {
    char16_t* text = itemTextCreate(&heap, t.data(), uint32_t(t.size()));
    ItemStore before = store;
    Status s = text ? itemStoreInsert(&store, &heap, index, text) : StatusNotEnoughMemory;
    if (index > model.size()) {
      // Once the text exists, a bad index has to be answered as an invalid parameter, even with an
      // allocation failure still pending.
      check(s == StatusInvalidParameter || (!text && s == StatusNotEnoughMemory));
      return;
    }
    if (s != StatusOk) {
      check(s == StatusNotEnoughMemory);
      check(store.metrics.count == before.metrics.count);
      return;
    }
    layOut(&store, index);
    model.insert(model.begin() + index, ModelItem{t, 0, false});
  }

  // Looks at every item once, beginning with start itself and wrapping round: with three items and
  // start 2 the order is 2, 0, 1. A start past the end counts as 0, and an empty prefix matches
  // the first item visited.
  int32_t modelFind(uint32_t start, const std::u16string* prefix, uint32_t data) const {
    uint32_t n = uint32_t(model.size());
    uint32_t i = start < n ? start : 0;
    for (uint32_t k = 0; k < n; ++k, i = (i + 1) % n) {
      if (prefix ? model[i].text.compare(0, prefix->size(), *prefix) == 0 &&
                       model[i].text.size() >= prefix->size()
                 : model[i].data == data)
        return int32_t(i);
    }
    return -1;
  }

  void sortAndAdopt(int32_t order) {
    store.sortOrder = order;
    itemStoreSort(&store, unitCompare);
    check(store.metrics.first == 0);
    ItemCompareState state = itemCompareState(&store);
    // Order 0 promises no sequence, so then only the set of items is compared.
    for (uint32_t i = 1; order != 0 && i < store.metrics.count; ++i)
      check(unitCompare(&store.items[i - 1], &store.items[i], &state) <= 0);
    // The same items, in whatever order equal ones took: adopt the store's order.
    std::vector<ModelItem> sorted;
    for (uint32_t i = 0; i < store.metrics.count; ++i) {
      const ItemRecord& r = store.items[i];
      sorted.push_back({std::u16string(r.text + 1, r.text[0]), r.itemData,
                        (r.state & ItemSelected) != 0});
    }
    // Both lists are sorted by all three fields, so a lost, doubled or mixed-up item shows even
    // among equal texts.
    auto key = [](const ModelItem& m) { return std::make_tuple(m.text, m.data, m.selected); };
    std::vector<ModelItem> a = model, b = sorted;
    auto less = [&](const ModelItem& x, const ModelItem& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    check(a.size() == b.size());
    for (size_t i = 0; i < a.size(); ++i) check(key(a[i]) == key(b[i]));
    model = sorted;
  }

  void step(Input* in) {
    uint32_t op = in->byte() % 14;
    uint32_t n = uint32_t(model.size());
    switch (op) {
    case 0: { // add
      std::u16string t = readText(in);
      uint32_t index = n;
      if (store.sortOrder != 0) {
        std::u16string counted = std::u16string(1, char16_t(t.size())) + t;
        index = itemStoreSortedIndex(&store, counted.c_str(), unitCompare);
        // Halving finds the model's place when the items are in order; an insert may have
        // left them out of order, and then any place will do.
        check(modelSorted() ? index == modelSortedIndex(t) : index <= n);
      }
      insertText(index, t);
      break;
    }
    // The index runs from 0 to n + 1: n appends, and n + 1 must be refused.
    case 1: insertText(in->byte() % (n + 2), readText(in)); break;
    case 2: {
      uint32_t index = in->byte() % (n + 2);
      Status s = itemStoreRemove(&store, &heap, index);
      check((s == StatusOk) == (index < n));
      if (s == StatusOk) model.erase(model.begin() + index);
      break;
    }
    case 3: itemStoreReset(&store, &heap); model.clear(); break;
    case 4: {
      uint8_t b = in->byte();
      // Two byte values ask for sizes above the limit; the others ask for 0 to 69 slots.
      uint32_t slots = b == 255 ? 0xFFFFFFFFu : (b == 254 ? ItemSlotLimit + 1 : b % 70);
      Status s = itemStoreInitStorage(&store, &heap, slots);
      if (s == StatusOk) {
        model.clear();
        check(store.capacity == slots);
      } else {
        // The model is kept on failure, so verify then demands that the old items survived the
        // refused request.
        check(s == StatusNotEnoughMemory);
      }
      break;
    }
    case 5: {
      uint32_t start = in->byte() % (n + 3);
      // The largest start becomes all ones, while n and n + 1 remain as starts just past the end;
      // modelFind begins at 0 for all three.
      if (start == n + 2) start = 0xFFFFFFFFu;
      std::u16string p = readText(in);
      check(itemStoreFindPrefix(&store, start, p.data(), uint32_t(p.size())) ==
            modelFind(start, &p, 0));
      break;
    }
    case 6: {
      uint32_t start = in->byte() % (n + 2);
      // New items carry data 0, so a search for 0 also meets items whose data was never set.
      uint32_t value = in->byte() % 4;
      check(itemStoreFindData(&store, start, value) == modelFind(start, nullptr, value));
      break;
    }
    case 7: {
      uint32_t index = in->byte() % (n + 1);
      uint32_t value = in->byte() % 4;
      if (ItemRecord* item = itemAt(&store, index)) {
        item->itemData = value;
        model[index].data = value;
      } else {
        check(index >= n);
      }
      break;
    }
    case 8: {
      uint32_t index = in->byte() % (n + 2);
      Status s = itemStoreSelectOnly(&store, index);
      check((s == StatusOk) == (index < n));
      if (s == StatusOk)
        for (uint32_t i = 0; i < n; ++i) model[i].selected = i == index;
      break;
    }
    case 9: {
      uint32_t index = in->byte() % (n + 2);
      uint32_t on = in->byte() & 1;
      Status s = itemStoreSetSelected(&store, index, on);
      check((s == StatusOk) == (index < n));
      if (s == StatusOk) model[index].selected = on != 0;
      break;
    }
    case 10: {
      int32_t first = int8_t(in->byte()) % 40, last = int8_t(in->byte()) % 40;
      Status s = itemStoreSelectRange(&store, first, last);
      // The direction decides the action: first 2 and last 5 selects items 2 to 5, while first 5
      // and last 2 clears them.
      bool select = last >= first;
      // The range is cut to the items present, so -5 to 1 touches 0 and 1. When nothing is left,
      // as with an empty list (lo 0, hi -1), the call must fail.
      int32_t lo = std::max(std::min(first, last), 0);
      int32_t hi = std::min(std::max(first, last), int32_t(n) - 1);
      check((s == StatusOk) == (lo <= hi));
      for (int32_t i = lo; i <= hi; ++i) model[size_t(i)].selected = select;
      break;
    }
    case 11: {
      uint32_t index = in->byte() % (n + 2);
      bool run = in->byte() & 1;
      Status s = itemStoreToggle(&store, index, run);
      check((s == StatusOk) == (index < n));
      if (s != StatusOk) break;
      bool old = model[index].selected;
      model[index].selected = !old;
      // With run set, the items before the index flip too, back to the first one that had a
      // different state: off, on, on, on toggled at 3 ends all off.
      for (uint32_t i = index; run && i > 0 && model[i - 1].selected == old; --i)
        model[i - 1].selected = !old;
      break;
    }
    case 12: sortAndAdopt(int32_t(in->byte() % 3) - 1); break;
    // The failure stays pending across steps until an allocation uses it up, so it can strike a
    // much later operation.
    case 13: failAfter = in->byte() % 3; break;
    }
  }

  // Called after every step, so a difference is caught at the operation that caused it.
  void verify() const {
    const ListMetrics& m = store.metrics;
    check(m.count == model.size());
    check(m.count <= store.capacity);
    check(m.first == 0 || m.first < m.count);
    int32_t widest = 0, tallest = 0;
    uint32_t selected = 0;
    int32_t firstSelected = -1;
    for (uint32_t i = 0; i < m.count; ++i) {
      const ItemRecord& r = store.items[i];
      check(r.text && r.layout && r.layout->size == TextLayoutSize);
      check(std::u16string(r.text + 1, r.text[0]) == model[i].text && r.text[r.text[0] + 1] == 0);
      check(r.itemData == model[i].data);
      check(((r.state & ItemSelected) != 0) == model[i].selected);
      widest = std::max(widest, itemWidth(&r));
      tallest = std::max(tallest, int32_t(r.layout->height));
      if (model[i].selected) {
        if (firstSelected < 0) firstSelected = int32_t(i);
        ++selected;
      }
    }
    // These are exact maxima and not upper bounds: removing the widest item has to bring the value
    // down, and an empty list has 0 for both.
    check(m.widest == widest && m.tallest == tallest);
    for (uint32_t i = m.count; i < store.capacity; ++i) {
      static const ItemRecord zero = {};
      check(std::memcmp(&store.items[i], &zero, sizeof(zero)) == 0);
    }
    check(itemStoreFirstSelected(&store) == firstSelected);
    check(itemStoreSelectedCount(&store) == selected);
    // The filler -7 is no valid index, so an entry the store counted but did not write fails the
    // comparison below. The extra element keeps the buffer non-empty when there are no items.
    std::vector<int32_t> indexes(m.count + 1, -7);
    uint32_t written = itemStoreSelectedItems(&store, indexes.data(), m.count);
    check(written == selected);
    for (uint32_t i = 0, k = 0; i < m.count; ++i)
      if (model[i].selected) check(indexes[k++] == int32_t(i));
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in = {data, size, 0};
  Fuzz f;
  // Both globals outlive a call, and the fuzzer runs many inputs in one process, so each run has
  // to reset them.
  liveBlocks = 0;
  failAfter = -1;
  f.store.metrics.pitch = 12;
  for (int steps = 0; !in.done() && steps < 2000; ++steps) {
    f.step(&in);
    f.verify();
  }
  // A failure still pending from the last steps must not reach the final call, which has to
  // succeed. Asking for 0 slots makes the store give up its items, after which no block may be
  // left.
  failAfter = -1;
  check(itemStoreInitStorage(&f.store, &heap, 0) == StatusOk);
  check(f.store.items == nullptr && f.store.capacity == 0 && liveBlocks == 0);
  return 0;
}
