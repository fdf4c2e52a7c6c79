// Which Windows version the program runs on, as one flag bit.
#pragma once
#include <cstdint>

enum OsVersionFlag : uint32_t {
  OsWindows95 = 0x1,
  OsWindows98 = 0x2,
  OsWindows98SE = 0x4,
  OsWindowsMe = 0x8,
  OsWindowsXP = 0x20,
  OsWindowsVista = 0x40,
  OsWindows7 = 0x80,
  OsWindows2000 = 0x100,
  OsWindowsServer2003 = 0x200,
  OsWindowsServer2008 = 0x400,
  OsWindowsServer2008R2 = 0x800,
  OsNtFamily = 0xFF0, // mask: any NT-family version
};

// The version fields that decide the flag (from OSVERSIONINFOEXA).
struct OsVersionFields {
  uint32_t platformId;     // 1 the 9x platform, 2 NT
  uint32_t major;
  uint32_t minor;
  const char* servicePack; // szCSDVersion, may be null
  uint8_t productType;     // 1 workstation
};

// The flag for the version fields, 0 when they name none of the known versions.
uint32_t osVersionFlagsOf(const OsVersionFields& version);
