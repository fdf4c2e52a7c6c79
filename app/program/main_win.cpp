// The program entry: start-up, the main dialog until it is destroyed, shutdown, and the end
// of the process with exit code 0. It reads no command line.
#include <windows.h>

#include "app/app_startup.h"

// The compiler's vector code assumes a 16-byte aligned stack; the GUI entry guarantees only
// 4 bytes, and a misaligned start once left the owner-drawn buttons unrendered. Realign once
// here for everything below.
__attribute__((force_align_arg_pointer)) int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  startApplication();
  runApplication();
  shutdownApplication();
  ExitProcess(0);
}
