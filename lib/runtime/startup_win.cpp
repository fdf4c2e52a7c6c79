/*
 * Records the Windows version once, and loads and releases the control libraries, keeping its
 * state in one shared record. libraryShutdown undoes the rich-edit load and the odcStartup call of
 * controlsStartup.
 */
#include "lib/runtime/startup.h"

#include <windows.h>
#include <commctrl.h>

#include "lib/odc/odc.h"
#include "lib/runtime/os_version.h"

namespace {

struct LibraryState {
  uint32_t startCount;
  uint32_t osVersionFlags;
  HMODULE richEdit;
};

LibraryState library;

const DWORD AllControlClasses = 0x5FBF;

} // namespace

uint32_t libraryStartup(HINSTANCE) {
  // A failed version query is not repeated: later calls return the flags still at 0.
  if (library.startCount++ != 0) return library.osVersionFlags;
  OSVERSIONINFOEXA info = {};
  // GetVersionExA needs the size set beforehand; it tells the longer structure, which has
  // wProductType, from the short one.
  info.dwOSVersionInfoSize = sizeof(info);
  if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
    OsVersionFields fields = {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                              info.szCSDVersion, info.wProductType};
    library.osVersionFlags = osVersionFlagsOf(fields);
  }
  return library.osVersionFlags;
}

uint32_t osVersionFlags() { return library.osVersionFlags; }

void controlsStartup(HINSTANCE module) {
  InitCommonControls();
  INITCOMMONCONTROLSEX classes = {sizeof(classes), AllControlClasses};
  InitCommonControlsEx(&classes);
  library.richEdit = LoadLibraryA("RICHED20.DLL");
  odcStartup(module);
}

void libraryShutdown() {
  if (library.richEdit) FreeLibrary(library.richEdit);
  // Cleared so that a second shutdown does not free the module again.
  library.richEdit = nullptr;
  odcShutdown(); // the controls' shared drawing objects and their private heap
}
