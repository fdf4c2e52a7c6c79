// odc-gallery: one window that shows every kind of the owner-drawn family in its states,
// so that a person can see them side by side: push buttons (picture and text, normal,
// default, pressed, disabled), check boxes and radio buttons, group boxes, labels (plain,
// centred, picture), text views (plain, selected with and without the focus, scrolled),
// the seven shape figures with pens, hatches and a raster operation, a list and a combo
// box. Escape (on its release) or the close box ends it with exit code 0.
#include <windows.h>

#include <string>

#include "lib/graphics/bitmaps.h"
#include "lib/odc/odc.h"
#include "lib/runtime/startup.h"
#include "lib/text/pictures.h"

namespace {

const char* const GalleryClass = "odc_gallery";

// State shared by the building functions and WinMain. The font and the two bitmaps are used by
// several controls, so they are freed once, after the window and its children are gone.
struct Gallery {
  HINSTANCE module = nullptr;
  HWND window = nullptr;
  HFONT font = nullptr;
  PictureRecord picture = {};
  PictureRecord smallPicture = {};
  // The one view that build gives the focus to, once the window is shown.
  HWND focusView = nullptr;
  // The frames in the order they were made, kept so that build can move them below the other
  // controls at the end.
  HWND groups[8] = {};
  int groupCount = 0;
};
Gallery gallery;

// Makes a visible child with an empty text; callers set the text afterwards as UTF-16. The window,
// module and font in the gallery record must be set before the first call. The id passes through
// intptr_t to reach the width of a pointer before it becomes a menu handle.
HWND child(const char* cls, DWORD style, DWORD exStyle, int x, int y, int w, int h, int id = 0) {
  HWND control = CreateWindowExA(exStyle, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                 gallery.window, reinterpret_cast<HMENU>(intptr_t(id)),
                                 gallery.module, nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(gallery.font), 0);
  return control;
}

// The length is passed in UTF-16 units, not in characters.
void setText(HWND control, const std::u16string& text) {
  odcSetText(control, uint32_t(text.size()), text.data());
}

HWND caption(int x, int y, int w, const char16_t* text) {
  HWND label = child(OdcLabelClass, 0, WS_EX_TRANSPARENT, x, y, w, 18);
  setText(label, text);
  return label;
}

HWND group(int x, int y, int w, int h, const char16_t* text) {
  HWND box = child(OdcButtonClass, BS_GROUPBOX, WS_EX_TRANSPARENT, x, y, w, h);
  setText(box, text);
  // The page makes five frames and there is room for eight. A frame past the eighth would still be
  // made, but build would not move it to the bottom.
  if (gallery.groupCount < 8) gallery.groups[gallery.groupCount++] = box;
  return box;
}

void buttons() {
  group(10, 8, 420, 196, u"Buttons");
  HWND image = child(OdcButtonClass, BS_BITMAP | WS_TABSTOP, 0, 24, 32, 96, 96, 10);
  EffectRecord effects = {0, 25, 0, 0, nullptr, nullptr};
  odcSetEffects(image, &effects);
  odcSetImage(image, &gallery.picture);
  // A pressed picture button whose effect inverts the picture while it is held.
  HWND pressedImage = child(OdcButtonClass, BS_BITMAP, 0, 128, 56, 48, 48, 11);
  EffectRecord inverting = {0x10, 0, 0, 0, nullptr, nullptr};
  odcSetEffects(pressedImage, &inverting);
  odcSetImage(pressedImage, &gallery.smallPicture);
  // BM_SETSTATE gives the pressed look without a mouse, and no release follows to end it.
  SendMessageA(pressedImage, BM_SETSTATE, 1, 0);
  caption(24, 132, 96, u"Picture");
  caption(128, 108, 60, u"Pressed");
  const struct {
    DWORD style;
    DWORD exStyle;
    const char16_t* text;
    bool pressed;
  } texts[] = {
      {BS_CENTER, WS_EX_CLIENTEDGE, u"Normal", false},
      {BS_CENTER | BS_DEFPUSHBUTTON, WS_EX_CLIENTEDGE, u"Default", false},
      {BS_CENTER, WS_EX_CLIENTEDGE, u"Pressed", true},
      {BS_CENTER | WS_DISABLED, WS_EX_CLIENTEDGE, u"Disabled", false},
  };
  for (int k = 0; k < 4; ++k) {
    // The four buttons fill two columns and two rows: k = 3 lands at x = 196 + 116 = 312 and y =
    // 32 + 40 = 72, with id 23.
    HWND b = child(OdcButtonClass, texts[k].style, texts[k].exStyle, 196 + 116 * (k % 2),
                   32 + 40 * (k / 2), 104, 30, 20 + k);
    setText(b, texts[k].text);
    if (texts[k].pressed) SendMessageA(b, BM_SETSTATE, 1, 0);
  }
  HWND check = child(OdcButtonClass, BS_AUTOCHECKBOX, 0, 196, 116, 110, 20, 30);
  setText(check, u"Checked");
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  setText(child(OdcButtonClass, BS_AUTOCHECKBOX, 0, 196, 140, 110, 20, 31), u"Unchecked");
  HWND off = child(OdcButtonClass, BS_AUTOCHECKBOX | WS_DISABLED, 0, 196, 164, 110, 20, 32);
  setText(off, u"Disabled");
  SendMessageA(off, BM_SETCHECK, BST_CHECKED, 0);
  const char16_t* radios[] = {u"First", u"Second", u"Third"};
  for (int k = 0; k < 3; ++k) {
    // Only the first button carries WS_GROUP. By the platform's rules an automatic radio button
    // clears the others of its group, and a group runs to the next control with that style.
    HWND r = child(OdcButtonClass, BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP : 0), 0, 312,
                   116 + 24 * k, 100, 20, 40 + k);
    setText(r, radios[k]);
    if (k == 1) SendMessageA(r, BM_SETCHECK, BST_CHECKED, 0);
  }
}

void labels() {
  group(440, 8, 420, 196, u"Labels");
  // WS_GROUP here ends, by the same rules, the group that the first radio button began.
  HWND plain = child(OdcLabelClass, WS_GROUP, WS_EX_CLIENTEDGE, 454, 32, 190, 66);
  setText(plain, u"A label of three lines:\r\nVelmora \u00E9\u00E8\u00E7\u00DF \u00E5\u00E4\u00F6\r\n\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u2014 \u00A9 2026");
  HWND centred = child(OdcLabelClass, SS_CENTER, WS_EX_CLIENTEDGE, 654, 32, 190, 66);
  setText(centred, u"Centred\r\ntext");
  odcSetColors(centred, 0x00800000, 0x00E0F0FF);
  HWND image = child(OdcLabelClass, SS_BITMAP | SS_CENTERIMAGE, 0, 454, 108, 96, 90);
  // This is the same picture as on the pressed button, so neither control may be taken as the
  // owner of its bitmap.
  odcSetImage(image, &gallery.smallPicture);
  HWND colour = child(OdcLabelClass, SS_RIGHT, 0, 560, 120, 284, 40);
  setText(colour, u"Right-aligned, in colour");
  odcSetColors(colour, 0x00FFFFFF, 0x00406080);
}

// Gives the scrolled view more lines and longer ones than it can show, so that both scroll bars
// have a range. The digits are ASCII, so each can be widened to UTF-16 by a plain cast.
std::u16string numbered(int n) {
  std::u16string s;
  for (int k = 1; k <= n; ++k) {
    s += u"Line ";
    for (char c : std::to_string(k)) s += char16_t(c);
    s += u" of a text that is wider than its view, so that it scrolls\r\n";
  }
  return s;
}

HWND view(int x, int y, int w, int h, DWORD style, const std::u16string& text) {
  HWND v = child(OdcViewClass, style | WS_TABSTOP, WS_EX_CLIENTEDGE, x, y, w, h, 60);
  setText(v, text);
  return v;
}

void views() {
  group(10, 212, 420, 226, u"Text views");
  caption(24, 234, 190, u"Plain");
  view(24, 252, 190, 76, 0, u"Read-only text in lines\r\n\u041F\u0440\u0438\u0432\u0435\u0442 \u0395\u03BB\u03BB\u03AC\u03B4\u03B1\r\n\u05E9\u05DC\u05D5\u05DD \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u6F22\u5B57");
  caption(224, 234, 190, u"Selected, with the focus");
  // This view and the unfocused one below are selected in the same way; only the focus that build
  // sets later makes them look different.
  gallery.focusView = view(224, 252, 190, 76, 0, u"Selected lines\r\nin the highlight\r\ncolours");
  // A double click selects the whole text, so the text must already be in place.
  SendMessageA(gallery.focusView, WM_LBUTTONDBLCLK, 0, 0);
  caption(24, 334, 190, u"Selected, without the focus");
  HWND unfocused = view(24, 352, 190, 76, 0, u"Selected lines\r\non the light\r\ncolour");
  SendMessageA(unfocused, WM_LBUTTONDBLCLK, 0, 0);
  caption(224, 334, 190, u"Scrolled");
  HWND scrolled = view(224, 352, 190, 76, WS_VSCROLL | WS_HSCROLL, numbered(12));
  // The high word carries the position to scroll to. It takes effect only because view() has set
  // the text before, which gives the bar its range.
  SendMessageA(scrolled, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), 0);
  SendMessageA(scrolled, WM_HSCROLL, SB_LINERIGHT, 0);
}

// One row of the shape table. shapeRow turns its values into the numbered properties of a shape
// control.
struct ShapeLook {
  int figure;
  int penStyle;
  // GDI draws dashed styles only with pens of width 1, which is why the PS_DASH row keeps to that.
  int penWidth;
  // Zero also makes shapeRow choose the TRANSPARENT background mode; other values choose OPAQUE,
  // which fills the gaps between the hatch lines.
  int hatch;
  COLORREF fill;
  // R2_NOT inverts what is already on the surface, so the pen and fill colours of that row do not
  // show.
  int rop;
  const char16_t* name;
};

const ShapeLook shapes[] = {
    {-1, PS_SOLID, 3, 0, RGB(255, 255, 255), R2_COPYPEN, u"Line"},
    {0, PS_SOLID, 1, 0, RGB(255, 220, 120), R2_COPYPEN, u"Rectangle"},
    {1, PS_DASH, 1, HS_CROSS, RGB(0, 96, 192), R2_COPYPEN, u"Square"},
    {2, PS_INSIDEFRAME, 4, 0, RGB(120, 200, 120), R2_COPYPEN, u"Ellipse"},
    {3, PS_NULL, 1, HS_DIAGCROSS, RGB(192, 0, 64), R2_COPYPEN, u"Circle"},
    {4, PS_SOLID, 2, HS_BDIAGONAL, RGB(90, 60, 160), R2_COPYPEN, u"Rounded"},
    {5, PS_SOLID, 1, 0, RGB(255, 255, 255), R2_NOT, u"Rounded, NOT"},
};

void shapeRow() {
  group(440, 212, 420, 226, u"Shapes");
  // The bound is the number of rows in the table and has to change with it. The shapes stand four
  // to a row: k = 5 gives x = 454 + 100 = 554 and y = 236 + 100 = 336.
  for (int k = 0; k < 7; ++k) {
    const ShapeLook& s = shapes[k];
    int x = 454 + (k % 4) * 100, y = 236 + (k / 4) * 100;
    HWND shape = child(OdcShapeClass, 0, 0, x, y, 90, 60);
    SendMessageA(shape, ODCM_SETCOLORS, WPARAM(-1), LPARAM(RGB(250, 250, 240)));
    // The place in this array is the property number sent with ODCM_SETSHAPE, so the order
    // matters: 0 is the figure and 7 the fill colour, as the two single messages further down also
    // use them.
    const LPARAM values[9] = {s.figure, s.hatch ? OPAQUE : TRANSPARENT, LPARAM(RGB(255, 255, 255)),
                              s.penStyle, LPARAM(RGB(0, 0, 0)), s.penWidth, s.hatch,
                              LPARAM(s.fill), s.rop};
    for (int p = 0; p < 9; ++p) SendMessageA(shape, ODCM_SETSHAPE, WPARAM(p), values[p]);
    caption(x, y + 62, 96, s.name);
  }
  // A transparent shape over a coloured label: only the figure covers it.
  HWND under = child(OdcLabelClass, 0, 0, 754, 336, 90, 60);
  odcSetColors(under, 0, 0x0060C0F0);
  // The pair takes the free eighth cell of the grid: 454 + 3 * 100 = 754 and 236 + 100 = 336. Both
  // have the same rectangle, and WS_EX_TRANSPARENT has the platform paint the siblings beneath
  // first.
  HWND over = child(OdcShapeClass, 0, WS_EX_TRANSPARENT, 754, 336, 90, 60);
  // Figure 3 is the circle of the table above.
  SendMessageA(over, ODCM_SETSHAPE, 0, 3);
  SendMessageA(over, ODCM_SETSHAPE, 7, LPARAM(RGB(255, 255, 255)));
  caption(754, 398, 96, u"Transparent");
}

void lists() {
  group(10, 446, 850, 150, u"List and combo box");
  HWND list = child(OdcListClass, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 24,
                    470, 200, 112, 70);
  // The texts are UTF-16 sent through the ANSI entry, which leaves them as they are (the
  // wide one would convert them for the controls' ANSI window procedure).
  const char16_t* items[] = {u"Apple", u"\u00C4pple", u"Banana", u"Cherry", u"Date",
                             u"Elderberry", u"Fig", u"Grape", u"Honeydew"};
  for (const char16_t* item : items) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(item));
  // The list has no LBS_SORT, so the items keep the order of the array and index 2 is "Banana".
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  // As with the platform's combo box, the height asked for includes the open list's.
  HWND combo = child(OdcComboClass, CBS_DROPDOWNLIST | WS_TABSTOP, 0, 240, 470, 200, 150, 71);
  for (const char16_t* item : items) SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(item));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// Escape and the close box both end in WM_DESTROY, and its quit message is what stops the loop in
// WinMain.
LRESULT CALLBACK galleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HFONT messageFont() {
  NONCLIENTMETRICSA metrics = {};
  // The platform tells the structure's version by its size, so this must be set before the call.
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  // Restricts the font mapper to TrueType faces.
  metrics.lfMessageFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  return CreateFontIndirectA(&metrics.lfMessageFont);
}

// A result of 0 counts as success. If a picture cannot be decoded its record stays zero, the
// gallery still opens, and WinMain skips the null bitmap when it cleans up.
void loadPictures() {
  if (decodePicture(gallery.module, MAKEINTRESOURCEA(1), 0, &gallery.picture.bitmap) == 0)
    pixelBitmapMemory(gallery.picture.bitmap, &gallery.picture.width, &gallery.picture.height);
  if (decodePicture(gallery.module, MAKEINTRESOURCEA(11), 0, &gallery.smallPicture.bitmap) == 0)
    pixelBitmapMemory(gallery.smallPicture.bitmap, &gallery.smallPicture.width,
                      &gallery.smallPicture.height);
}

// The order matters: the window comes first as the parent of every control, then the font that
// child() hands out, then the pictures that the buttons and labels show.
bool build() {
  WNDCLASSA c = {};
  c.lpfnWndProc = galleryProc;
  c.hInstance = gallery.module;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  c.lpszClassName = GalleryClass;
  if (!RegisterClassA(&c)) return false;
  // The client area leaves 10 pixels beyond the frames, which end at x = 440 + 420 = 860 and y =
  // 446 + 150 = 596. AdjustWindowRect then adds the border and caption and can make left and top
  // negative, so the size is taken as a difference.
  RECT area = {0, 0, 870, 606};
  // WS_CLIPCHILDREN keeps the window's background from being painted over the controls.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  AdjustWindowRect(&area, style, FALSE);
  gallery.window = CreateWindowExA(0, GalleryClass, "Owner-drawn controls", style, 40, 40,
                                   area.right - area.left, area.bottom - area.top, nullptr,
                                   nullptr, gallery.module, nullptr);
  if (!gallery.window) return false;
  gallery.font = messageFont();
  loadPictures();
  buttons();
  labels();
  views();
  shapeRow();
  lists();
  // The frames go below the controls they frame, so that the mouse reaches the controls.
  for (int k = 0; k < gallery.groupCount; ++k)
    SetWindowPos(gallery.groups[k], HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(gallery.window, SW_SHOW);
  UpdateWindow(gallery.window);
  // This comes after showing, because activation by default gives the focus to the window itself.
  SetFocus(gallery.focusView);
  return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int) {
  gallery.module = module;
  // Both startups come before build, which creates controls and decodes pictures.
  libraryStartup(module);
  controlsStartup(module);
  if (!build()) return 1;
  MSG message;
  // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // On the key's release: a press the platform reports for a key found held when the
    // window got the focus must not end the gallery.
    if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
      // The key message was meant for a window that may now be gone, so it is not dispatched. The
      // loop goes on until it meets the quit message.
      DestroyWindow(gallery.window);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The controls went with the window; their pictures and font are the gallery's own.
  DeleteObject(gallery.font);
  if (gallery.picture.bitmap) DeleteObject(gallery.picture.bitmap);
  if (gallery.smallPicture.bitmap) DeleteObject(gallery.smallPicture.bitmap);
  libraryShutdown();
  return 0;
}
