// The platform's text for a status, as velmora-report's messages show it.
#pragma once
#include <cstdint>

// "CODE (the system's text)", e.g. "87 (The parameter is incorrect.)", zero-terminated.
void describeStatus(uint32_t status, char16_t* out, uint32_t capacity);
