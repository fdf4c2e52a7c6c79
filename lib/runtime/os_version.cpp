/*
 * Turns version numbers into one flag bit: the platform id picks the 9x or the NT rules, and the
 * remaining fields pick the bit.
 */
#include "lib/runtime/os_version.h"

namespace {

const uint32_t PlatformWin9x = 1;
const uint32_t PlatformNt = 2;
const uint8_t ProductWorkstation = 1;

// Minors other than 0 and 90 count as Windows 98. Testing servicePack[0] first keeps an empty text
// from being read past its zero.
uint32_t win9xFlag(const OsVersionFields& v) {
  if (v.minor == 0) return OsWindows95;
  if (v.minor == 90) return OsWindowsMe;
  // Windows 98 Second Edition says " A " in its service-pack text.
  bool secondEdition = v.servicePack && v.servicePack[0] && v.servicePack[1] == 'A';
  return secondEdition ? OsWindows98SE : OsWindows98;
}

// In majors 5 and 6 the last return takes all higher minors: 6.2 gives the same flag as 6.1.
uint32_t ntFlag(const OsVersionFields& v) {
  bool workstation = v.productType == ProductWorkstation;
  if (v.major == 5) {
    if (v.minor == 0) return OsWindows2000;
    if (v.minor == 1) return OsWindowsXP;
    return OsWindowsServer2003;
  }
  if (v.major == 6) {
    if (v.minor == 0) return workstation ? OsWindowsVista : OsWindowsServer2008;
    return workstation ? OsWindows7 : OsWindowsServer2008R2;
  }
  return 0;
}

} // namespace

uint32_t osVersionFlagsOf(const OsVersionFields& version) {
  if (version.platformId == PlatformWin9x) return win9xFlag(version);
  if (version.platformId == PlatformNt) return ntFlag(version);
  return 0;
}
