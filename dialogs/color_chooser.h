#pragma once
#include <windows.h>

// The 16 custom colours the user mixed in the colour chooser, kept for the
// life of the process; zero at load.
extern COLORREF custom_colors[16];
