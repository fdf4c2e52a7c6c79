// What the narrow engine needs from the platform for its `W` directives: the code page of the
// user's default locale and the conversion of UTF-16 units into it. The target binds the
// platform (format_platform_win.cpp); the native build has a test stand-in
// (format_platform_native.cpp).
#pragma once
#include <cstdint>

// The ANSI code page of the user's default locale (the high half of its locale selector).
uint32_t userCodePage();

// Converts count units into the code page at out, with room for capacity bytes, no flags and
// no default character. Returns the bytes written; 0 when the conversion fails or does not fit.
uint32_t wideToCodePage(uint32_t codePage, const char16_t* units, uint32_t count, char* out,
                        uint32_t capacity);

// For tests: makes the narrow engine convert to codePage instead of the user's code page;
// 0 goes back to the user's. Not for product code.
void overrideFormatCodePage(uint32_t codePage);
