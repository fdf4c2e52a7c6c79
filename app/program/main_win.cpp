// The program entry: start-up, the main dialog until it is destroyed, shutdown, and the end
// of the process with exit code 0. It reads no command line.
#include <windows.h>

#include "app/app_startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  startApplication();
  runApplication();
  shutdownApplication();
  ExitProcess(0);
}
