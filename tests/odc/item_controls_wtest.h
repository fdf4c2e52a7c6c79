// What the tests of the item controls (the list and the combo box) under Wine share: the
// tests' font, item texts as message parameters, the notification codes the parent
// received, and sequences of messages checked against their answers.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/odc/odc_wtest_support.h"

namespace odc_test {

inline LPARAM text(const char16_t* t) { return reinterpret_cast<LPARAM>(t); }

// The tests' font: Tahoma, 11 pixels (the default font has no TrueType tables here).
inline HFONT testFont() {
  static HFONT font = nullptr;
  if (font) return font;
  LOGFONTA shape = {};
  shape.lfHeight = -11;
  lstrcpyA(shape.lfFaceName, "Tahoma");
  font = CreateFontIndirectA(&shape);
  return font;
}

// The notification codes the parent received since the log was cleared.
inline std::vector<int> codes() {
  std::vector<int> out;
  for (auto& c : parentLog().commands) out.push_back(HIWORD(c.first));
  return out;
}

// One message of a sequence and what it must answer.
struct Step {
  const char* what;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

inline void runSteps(HWND control, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(SendMessageA(control, s.message, s.wParam, s.lParam), s.result);
  }
}

} // namespace odc_test
