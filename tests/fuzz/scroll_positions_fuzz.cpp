// The scroll arithmetic over random content sizes and random sequences of requests,
// checked after every step against what a scroll bar promises: the position stays within
// the content, forward requests never move back and back requests never forward, a line
// moves by one line (vertically) or an eighth of the area (horizontally) unless an end
// is reached, a page by one page, the ends reach the ends, and only the documented
// requests answer "no change".
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lib/odc/scroll_positions.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
  uint32_t word() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | (at < size ? data[at++] : 0);
    return v;
  }
  uint8_t byte() { return at < size ? data[at++] : 0; }
};

void check(bool ok) {
  if (!ok) abort();
}

int64_t min64(int64_t a, int64_t b) { return a < b ? a : b; }
int64_t max64(int64_t a, int64_t b) { return a > b ? a : b; }

void stepVertical(VerticalScroll* s, uint32_t code, int32_t thumb) {
  int64_t page = s->visible > 0 ? s->visible : 1;
  int64_t last = min64(max64(int64_t(s->count) - page, 0), 0x7FFFFFFF);
  int64_t first = min64(int64_t(s->first), last);
  int32_t got = newVerticalPosition(s, code, thumb);
  if (code == ScrollEndScroll) {
    check(got == ScrollNoChange);
    return;
  }
  check(got >= 0 && got <= last);
  int64_t want = first;
  if (code == ScrollStart) want = 0;
  if (code == ScrollEnd) want = last;
  if (code == ScrollLineForward) want = min64(first + 1, last);
  if (code == ScrollLineBack) want = max64(first - 1, 0);
  if (code == ScrollPageForward) want = min64(first + page, last);
  if (code == ScrollPageBack) want = max64(first - page, 0);
  if (code == ScrollThumbPosition || code == ScrollThumbTrack) want = max64(0, min64(thumb, last));
  check(got == want);
  s->first = uint32_t(got);
}

void stepHorizontal(HorizontalScroll* s, uint32_t code, int32_t thumb) {
  int64_t page = max64(s->areaWidth, 0);
  int64_t last = min64(max64(int64_t(s->widest) - int64_t(s->areaWidth), 0), 0x7FFFFFFF);
  int64_t position = max64(0, min64(s->position, last));
  int32_t got = newHorizontalPosition(s, code, thumb);
  bool backAtStart = (code == ScrollLineBack || code == ScrollPageBack) && s->position == 0;
  if (code == ScrollEndScroll || code > ScrollEndScroll || backAtStart) {
    check(got == ScrollNoChange);
    return;
  }
  check(got >= 0 && got <= last);
  int64_t want = position;
  if (code == ScrollStart) want = 0;
  if (code == ScrollEnd) want = last;
  if (code == ScrollLineForward) want = min64(position + page / 8, last);
  if (code == ScrollLineBack) want = max64(position - page / 8, 0);
  if (code == ScrollPageForward) want = min64(position + page, last);
  if (code == ScrollPageBack) want = max64(position - page, 0);
  if (code == ScrollThumbPosition || code == ScrollThumbTrack) want = max64(0, min64(thumb, last));
  check(got == want);
  s->position = got;
}

void checkKeys(uint32_t key, uint32_t keyState, int32_t delta) {
  KeyScroll k = scrollOfKey(key & 0xFF);
  if (k.scrolls) {
    check(k.code <= ScrollEnd && k.code != ScrollThumbPosition && k.code != ScrollThumbTrack);
    check(k.notify == (k.bar == ScrollBarVertical ? 0x602u : 0x601u));
  }
  uint32_t wheel = keyOfWheel(keyState, delta);
  check(delta == 0 ? wheel == 0 : scrollOfKey(wheel).scrolls);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r = {data, size, 0};
  VerticalScroll v = {r.word(), r.word(), int32_t(r.word())};
  HorizontalScroll h = {int32_t(r.word()), int32_t(r.word()), int32_t(r.word())};
  while (r.at < r.size) {
    uint8_t op = r.byte();
    int32_t thumb = (op & 0x80) ? int32_t(r.word()) : int32_t(r.byte());
    uint32_t code = op & 0x0F;
    if (op & 0x10) stepHorizontal(&h, code, thumb);
    else stepVertical(&v, code, thumb);
    if (op & 0x20) checkKeys(uint32_t(thumb), op, int32_t(int16_t(thumb)));
  }
  return 0;
}
