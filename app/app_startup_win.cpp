#include "app/app_startup.h"

#include <windows.h>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/char_map.h"
#include "app/default_font.h"
#include "app/load_font.h"
#include "app/main_dialog.h"
#include "lib/graphics/device_context.h"
#include "lib/runtime/startup.h"
#include "lib/text/pictures.h"
#include "lib/text/string_tables.h"
#include "lib/window/context_menu.h"

namespace {

DcState memoryDcState;
HBITMAP buttonBitmaps[ButtonCount];

// Picture resources of buttons 14, 15, 16, 18, 19, 22, 17; each one's halo mask follows it.
const uintptr_t pictureNames[ButtonCount] = {1, 3, 5, 7, 9, 13, 11};

const PictureSlot pictureSlots[] = {
    {1, &buttonBitmaps[0]},  {3, &buttonBitmaps[1]},  {5, &buttonBitmaps[2]},
    {7, &buttonBitmaps[3]},  {9, &buttonBitmaps[4]},  {13, &buttonBitmaps[5]},
    {11, &buttonBitmaps[6]}, {0, nullptr},
};

const uint32_t MapClassStyle = CS_DBLCLKS | CS_PARENTDC | CS_BYTEALIGNWINDOW; // 0x2088

void loadIcons() {
  app.smallIcon = static_cast<HICON>(LoadImageA(app.instance, MAKEINTRESOURCEA(1), IMAGE_ICON, 16, 16, 0));
  app.largeIcon = static_cast<HICON>(LoadImageA(app.instance, MAKEINTRESOURCEA(1), IMAGE_ICON, 32, 32, 0));
}

void loadButtonPictures() {
  decodePictureTable(app.instance, app.uiLanguage, pictureSlots);
  PictureRecord* list[ButtonCount + 1] = {};
  DataSlot masks[ButtonCount + 1] = {};
  for (uint32_t i = 0; i < ButtonCount; ++i) {
    dialogResources.buttonPictures[i] = {buttonBitmaps[i], 0, 0, 0, 0};
    list[i] = &dialogResources.buttonPictures[i];
    masks[i] = {pictureNames[i] + 1,
                reinterpret_cast<const void**>(&dialogResources.haloMasks[i])};
  }
  measurePictures(list);
  loadDataTable(app.instance, app.uiLanguage, masks);
}

// The default font, selected into the memory context; chosenFont gets its LOGFONT with the
// face the context reports.
void makeDefaultFont() {
  HFONT font = createDefaultFont(app.memoryDc, app.uiLanguage);
  dialogResources.colors.font = font;
  SelectObject(app.memoryDc, font);
  GetObjectA(font, sizeof(LOGFONTA), &app.chosenFont);
  GetTextFaceA(app.memoryDc, LF_FACESIZE, app.chosenFont.lfFaceName);
}

void registerMapClass() {
  WNDCLASSEXA mapClass = {};
  mapClass.cbSize = sizeof(mapClass);
  mapClass.style = MapClassStyle;
  mapClass.lpfnWndProc = reinterpret_cast<WNDPROC>(mapWindowProc);
  mapClass.hInstance = app.instance;
  mapClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  mapClass.lpszClassName = MapWindowClass;
  app.mapClassAtom = RegisterClassExA(&mapClass);
}

void findModule() { app.instance = GetModuleHandleA(nullptr); }
void startLibrary() { libraryStartup(app.instance); }
void selectLanguage() { app.uiLanguage = selectLocale(0); }
void startControls() { controlsStartup(app.instance); }
void loadStringTables() {
  loadStrings(app.instance, appStringTable, app.uiLanguage);
  loadStrings(app.instance, libraryStringTable, app.uiLanguage);
}
void loadNames() { loadCharacterNames(&app.characterNames); } // without them the names stay empty
void makeMemoryContext() {
  createMemoryDc(nullptr, &memoryDcState);
  app.memoryDc = memoryDcState.dc;
}

} // namespace

// Each step may rely on every step before it: the language needs the library's version
// flags, the strings the language, the default font the memory context and the language.
const StartupStep startupSteps[] = {
    {"module", findModule},
    {"library", startLibrary},
    {"language", selectLanguage},
    {"controls", startControls},
    {"string tables", loadStringTables},
    {"character names", loadNames},
    {"icons", loadIcons},
    {"button pictures and halo masks", loadButtonPictures},
    {"memory context", makeMemoryContext},
    {"default font", makeDefaultFont},
    {"character map class", registerMapClass},
    {nullptr, nullptr},
};

// No control shows the context menu's pictures before the menu first opens, so they are
// loaded then, not before the window.
const PictureRecord* contextMenuPictures() {
  static bool loaded;
  if (!loaded) loadMenuPictures(app.instance, MenuStripEdit, dialogResources.menuImages);
  loaded = true;
  return dialogResources.menuImages;
}

void startApplication() {
  for (const StartupStep* step = startupSteps; step->run; ++step) step->run();
}

intptr_t runApplication() { return runMainDialog(); }

void shutdownApplication() {
  releaseCurrentFont();
  releaseMemoryDc(&memoryDcState);
  app.memoryDc = nullptr;
  if (dialogResources.colors.font) DeleteObject(dialogResources.colors.font);
  dialogResources.colors.font = nullptr;
  deletePictureTable(pictureSlots);
  for (PictureRecord& picture : dialogResources.buttonPictures) picture = PictureRecord();
  if (app.smallIcon) DestroyIcon(app.smallIcon);
  if (app.largeIcon) DestroyIcon(app.largeIcon);
  app.smallIcon = app.largeIcon = nullptr;
  releaseMenuPictures(dialogResources.menuImages);
  libraryShutdown();
}
