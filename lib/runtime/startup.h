// Library start-up and shutdown.
#pragma once
#include <cstdint>

typedef struct HINSTANCE__* HINSTANCE;

// Records the Windows version; only the first call does the work. Returns the flags.
uint32_t libraryStartup(HINSTANCE module);

// The flags recorded by libraryStartup (0 before it).
uint32_t osVersionFlags();

// Common controls, the rich-edit library and the owner-drawn controls.
void controlsStartup(HINSTANCE module);

// Releases what controlsStartup loaded.
void libraryShutdown();
