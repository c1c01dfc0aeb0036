#pragma once

// The dialog's filter list for a bar-separated filter text: the same bytes with
// every bar (0x7C) replaced by NUL, and one more NUL after the terminator. A
// null filter counts as the empty text. A heap block, or null when the heap
// cannot supply it.
char* make_filter_list(const char* filter);
