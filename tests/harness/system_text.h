#pragma once
#include <windows.h>

#include <string>

// The system's message text for a number, as the error boxes ask for it (no
// inserts, the default language); empty when the system has none.
std::string system_text(DWORD code);

// The same text in UTF-16, as a W box shows it.
std::wstring wide_system_text(DWORD code);
