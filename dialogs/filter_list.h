#pragma once

// The dialog's filter list for a bar-separated filter text: the same bytes with
// every bar (0x7C) replaced by NUL, and one more NUL after the terminator. A
// null filter counts as the empty text. A heap block the caller frees, or null
// when the heap cannot supply it; nothing is shown.
char* make_filter_list(const char* filter);
