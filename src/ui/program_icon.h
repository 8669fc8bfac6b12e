// The program's icon on its own windows: the caption's small picture and the
// task bar's big one, each drawn for the window's dpi from the icon's nearest
// bigger image, so that it stays sharp at every display scale.
#pragma once

#include <windows.h>

inline constexpr char kProgramIconName[] = "LedgerIcon";

// Sets both pictures for dpi; the pictures this set before are destroyed.
void SetProgramIcons(HWND window, int dpi);
// Takes both pictures off the window and destroys them (on WM_DESTROY).
void DropProgramIcons(HWND window);
