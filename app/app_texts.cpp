/*
 * Defines the shared text slots and steps past a counted string's count unit.
 */
#include "app/app_texts.h"

AppTexts appTexts;

const char16_t* countedText(const char16_t* counted) {
  return isAbsent(counted) ? u"" : counted + 1;
}
