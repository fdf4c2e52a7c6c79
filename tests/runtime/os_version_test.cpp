// The version flag of every Windows version the library tells apart, and of the rest.
#include "lib/runtime/os_version.h"

#include <gtest/gtest.h>

namespace {

// One version as the system reports it, with the exact flag word expected; 0 stands for a version
// the library does not tell apart.
struct Case {
  const char* name;
  OsVersionFields fields;
  uint32_t flags;
};

// The platform ids and product types have the values Windows itself reports.
const uint32_t Nt = 2, Win9x = 1, Win32s = 0, Ce = 3;
const uint8_t Workstation = 1, DomainController = 2, Server = 3;

const Case Cases[] = {
    {"Windows 95", {Win9x, 4, 0, "", 0}, OsWindows95},
    {"Windows 95 OSR2", {Win9x, 4, 0, " B", 0}, OsWindows95},
    {"Windows 98", {Win9x, 4, 10, "", 0}, OsWindows98},
    {"Windows 98 other text", {Win9x, 4, 10, " B ", 0}, OsWindows98},
    {"Windows 98 SE", {Win9x, 4, 10, " A ", 0}, OsWindows98SE},
    {"Windows 98, no text", {Win9x, 4, 10, nullptr, 0}, OsWindows98},
    {"Windows Me", {Win9x, 4, 90, " ", 0}, OsWindowsMe},
    {"Windows Me with A", {Win9x, 4, 90, " A ", 0}, OsWindowsMe},
    {"Windows NT 4", {Nt, 4, 0, "Service Pack 6", Workstation}, 0},
    {"Windows 2000", {Nt, 5, 0, "", Workstation}, OsWindows2000},
    {"Windows 2000 Server", {Nt, 5, 0, "", Server}, OsWindows2000},
    {"Windows XP", {Nt, 5, 1, "Service Pack 3", Workstation}, OsWindowsXP},
    {"Windows Server 2003", {Nt, 5, 2, "", Server}, OsWindowsServer2003},
    {"Windows XP x64 (5.2)", {Nt, 5, 2, "", Workstation}, OsWindowsServer2003},
    {"Windows Vista", {Nt, 6, 0, "", Workstation}, OsWindowsVista},
    {"Windows Server 2008", {Nt, 6, 0, "", Server}, OsWindowsServer2008},
    {"Windows Server 2008 DC", {Nt, 6, 0, "", DomainController}, OsWindowsServer2008},
    {"Windows 7", {Nt, 6, 1, "Service Pack 1", Workstation}, OsWindows7},
    {"Windows Server 2008 R2", {Nt, 6, 1, "", Server}, OsWindowsServer2008R2},
    {"Windows 8 (6.2)", {Nt, 6, 2, "", Workstation}, OsWindows7},
    {"Windows 8.1 (6.3)", {Nt, 6, 3, "", Workstation}, OsWindows7},
    {"Windows Server 2012 (6.2)", {Nt, 6, 2, "", Server}, OsWindowsServer2008R2},
    {"Windows 10", {Nt, 10, 0, "", Workstation}, 0},
    {"Windows 3.x NT (3.51)", {Nt, 3, 51, "", Workstation}, 0},
    {"Win32s", {Win32s, 3, 10, "", 0}, 0},
    {"Windows CE", {Ce, 5, 0, "", 0}, 0},
};

TEST(OsVersion, FlagsOfEveryVersion) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    // The whole word is compared, so an extra flag fails as well as a missing one.
    EXPECT_EQ(osVersionFlagsOf(c.fields), c.flags);
  }
}

TEST(OsVersion, NtMaskSelectsExactlyTheNtVersions) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    bool nt = (osVersionFlagsOf(c.fields) & OsNtFamily) != 0;
    // Being on the NT platform is not enough: NT 4 and Windows 10 have no flag and so fall outside
    // the mask. Windows Me has a flag but the wrong platform.
    EXPECT_EQ(nt, c.fields.platformId == Nt && c.flags != 0);
  }
}

} // namespace
