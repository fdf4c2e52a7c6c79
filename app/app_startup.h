// The program's start-up and shutdown around the main dialog's life. The program entry
// calls the three in order and then ends the process with exit code 0.
#pragma once
#include <cstdint>

// Start-up steps in order: the module, the library, the user-interface language, the
// controls, the string tables, the character names, the icons, the button pictures and halo
// masks, the memory context, the default font (into app.chosenFont with the face the context
// reports), and the registration of cmmap_window. Checks none of them. No result.
void startApplication();

// One step of the start-up, named for the benchmark that times each.
struct StartupStep {
  const char* name;
  void (*run)();
};

// The start-up's steps in their order, ended by a row without a step.
extern const StartupStep startupSteps[];

struct PictureRecord;

// The text box's context-menu pictures, loaded at the first call (the menu's first opening).
const PictureRecord* contextMenuPictures();

// Runs the main dialog with its own message loop until it has been destroyed. Returns the
// loop's result (-1 when the dialog could not be made).
intptr_t runApplication();

// Releases, in order: the current font and its cmap copy, the memory context, the default
// font, the button pictures, the icons, the menu pictures, and the library. No result.
void shutdownApplication();

// The class name of the character map window.
constexpr const char* MapWindowClass = "cmmap_window";
