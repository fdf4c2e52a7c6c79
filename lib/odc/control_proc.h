// The one window procedure of the six control classes, the drop-down list's procedure, and
// the class of a window as the kind rules see it (target only).
#pragma once
#include <windows.h>

#include <cstdint>

// Dispatches through the record's message table; creates the record on WM_CREATE.
LRESULT CALLBACK controlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The drop-down list's window procedure (odc_dropdown_win.cpp).
LRESULT CALLBACK dropListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The ControlClass of the window's class: view, list, shape, combo, button, else label.
uint32_t controlClassOf(HWND window);
