// Fuzzer of the date and time formatter and the calendar: a record, a mode and a picture from
// the input. The text must stay inside its room and match its reported length; adding days
// must give a real date or refuse.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/format/date_time.h"

namespace {

constexpr size_t Header = sizeof(DateRecord) + 1 + 4; // record, mode, day count

void checkText(uint32_t mode, const DateRecord* record, const char* picture) {
  std::vector<char> out(DateTextRoom, '?');
  uint32_t n = formatDateTime(mode, record, out.data(), picture, 0x409);
  if (n > DateTextRoom) abort();
  if (n != 0 && (out[n - 1] != 0 || std::strlen(out.data()) + 1 != n)) abort();
}

void checkDays(const DateRecord* record, int32_t days) {
  DateRecord moved = *record;
  if (addDays(&moved, days) != 0) {
    if (std::memcmp(&moved, record, sizeof(moved)) != 0) abort(); // refused: left alone
    return;
  }
  if (days == 0) return;
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (moved.month < 1 || moved.month > 12 || moved.day < 1) abort();
  int last = lengths[moved.month - 1] + (moved.month == 2 && isLeapYear(moved.year));
  if (moved.day > last) abort();
  if (dayOfWeek(&moved) != 0 || moved.dayOfWeek > 6) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < Header) return 0;
  DateRecord record;
  std::memcpy(&record, data, sizeof(record));
  uint32_t mode = data[sizeof(record)] % 6;
  int32_t days;
  std::memcpy(&days, data + sizeof(record) + 1, 4);
  // The picture in a block of its exact size, so that reading past its zero is seen.
  std::vector<char> picture(data + Header, data + size);
  picture.push_back(0);
  checkText(mode, &record, picture.data());
  checkDays(&record, days);
  return 0;
}
