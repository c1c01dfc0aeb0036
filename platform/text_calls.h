// The platform calls that take or give text, chosen by the character type:
// text_calls<char> names the A calls and their records, text_calls<wchar_t>
// the W ones, so that an operation written once over C reaches the right
// call for its width. Both have every call that platform/calls.list gives in
// both widths, so no call can be named for one width and forgotten for the
// other. Each member is named by its Win32 stem
// (text_calls<C>::GetOpenFileName), so that a search for a Win32 name finds
// every use; where windows.h makes the stem a macro for its A name, it does so
// alike in the declaration and at each use.
#pragma once
#include "platform/platform.h"

template <typename C>
struct text_calls;

// One member for each call that platform/calls.list has in both widths.
#define DOZOVA_TEXT_CALL_A(stem) static constexpr auto stem = platform::stem##A;
#define DOZOVA_TEXT_CALL_W(stem) static constexpr auto stem = platform::stem##W;
#define DOZOVA_TEXT_CALLS(C, X)                               \
    template <>                                               \
    struct text_calls<C> {                                    \
        using find_data = WIN32_FIND_DATA##X;                 \
        using open_record = OPENFILENAME_NT4##X;              \
        using browse_record = BROWSEINFO##X;                  \
        DOZOVA_PLATFORM_TEXT_CALLS(DOZOVA_TEXT_CALL_##X)      \
    };
DOZOVA_TEXT_CALLS(char, A)
DOZOVA_TEXT_CALLS(wchar_t, W)
#undef DOZOVA_TEXT_CALLS
#undef DOZOVA_TEXT_CALL_W
#undef DOZOVA_TEXT_CALL_A
