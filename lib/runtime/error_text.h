// System error texts in the user's language, and checks that a handle names a drawing
// object of the expected type.
#pragma once
#include <cstdint>

typedef struct HINSTANCE__* HINSTANCE;

// Units an error text buffer holds after its count: the text and its zero.
constexpr uint32_t ErrorTextCapacity = 260;

// The word of the fallback text when no string table gives one.
extern const char16_t ErrorWordBuiltIn[]; // u"Error"

// Writes the fallback text "<word>: XXXXXXXX" (the code in eight upper-case hexadecimal
// digits) as a counted string into buffer (room for the count and ErrorTextCapacity units);
// the word is cut short when it would not fit. Returns the count (zero included).
uint32_t writeErrorFallback(const char16_t* word, uint32_t wordLength, char16_t* buffer,
                            uint32_t code);

// Writes the text for code as a counted string into buffer (room for the count and
// ErrorTextCapacity units): the module's message table (codes above 0xFFFF), else the
// platform's text with its CR LF, else "<word>: XXXXXXXX" with the module's string 20008 or
// the built-in word. language: a language identifier in the low 16 bits, 0 for the default.
// module may be null. Never fails; an absent buffer is left alone. Target only.
void systemErrorText(HINSTANCE module, char16_t* buffer, uint32_t code, uint32_t language);

// 1 when the handle is a font (on the NT family: the platform says so; elsewhere: any
// non-null handle), else 0. Target only.
uint32_t isFontObject(void* handle);

// 1 when the handle is a bitmap, by the same rule; else 0. Target only.
uint32_t isBitmapObject(void* handle);
