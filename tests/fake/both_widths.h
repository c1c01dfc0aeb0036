// What the fake tests of the exports of both widths share. A test's texts
// are UTF-8: an A export takes them as their bytes, a W export as UTF-16,
// and the fake layer keeps what either is given as UTF-8, so one row of a
// table serves both widths.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"

template <typename C>
constexpr bool wide = sizeof(C) == 2;

// A text in units of C, and units of C as UTF-8.
inline std::string units_of(const std::string& text, char) { return text; }
inline std::wstring units_of(const std::string& text, wchar_t) { return fake::utf16(text); }
template <typename C>
std::basic_string<C> units(const std::string& text) {
    return units_of(text, C());
}
inline std::string utf8_of(const char* units, size_t count) { return std::string(units, count); }
inline std::string utf8_of(const wchar_t* units, size_t count) { return fake::utf8(units, count); }

// A text argument in units of C; null stays null.
template <typename C>
class text_argument {
public:
    text_argument(const char* text) : null_(text == nullptr), units_(text ? units<C>(text) : std::basic_string<C>()) {}
    operator const C*() const { return null_ ? nullptr : units_.c_str(); }

private:
    bool null_;
    std::basic_string<C> units_;
};

// The text and its NUL at out.
template <typename C>
void put_text(C* out, const std::string& text) {
    const std::basic_string<C> u = units<C>(text);
    std::copy(u.c_str(), u.c_str() + u.size() + 1, out);
}

// A caller's buffer of count units, each 'G', but for a text put first.
template <typename C>
std::vector<C> caller_buffer(size_t count, const std::string& text = std::string()) {
    std::vector<C> buffer(count, C('G'));
    if (!text.empty()) put_text(buffer.data(), text);
    return buffer;
}

// Whether units from..to of the buffer are as caller_buffer left them.
template <typename C>
bool untouched(const std::vector<C>& buffer, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (buffer[i] != C('G')) return false;
    return true;
}

// The call of C's width.
template <typename C>
fake::call_id of_width(fake::call_id a, fake::call_id w) {
    return wide<C> ? w : a;
}

// Runs body(char()) and body(wchar_t()), each in a row named after its width.
template <typename Body>
void for_both_widths(Body body) {
    {
        ROW("the A export");
        body(char());
    }
    {
        ROW("the W export");
        body(wchar_t());
    }
}

// The exports of each width by one name.
template <typename C>
struct exports;
template <>
struct exports<char> {
    static constexpr auto commdlg_open = ::commdlg_open;
    static constexpr auto commdlg_save = ::commdlg_save;
    static constexpr auto favorites_path = ::favorites_path;
    static constexpr auto browse_folder = ::browse_folder;
    static constexpr auto pick_folder = ::pick_folder;
};
template <>
struct exports<wchar_t> {
    static constexpr auto commdlg_open = ::commdlg_open_w;
    static constexpr auto commdlg_save = ::commdlg_save_w;
    static constexpr auto favorites_path = ::favorites_path_w;
    static constexpr auto browse_folder = ::browse_folder_w;
    static constexpr auto pick_folder = ::pick_folder_w;
};

// The owner and caption of these tests' calls, which every box must have.
inline HWND test_owner() { return reinterpret_cast<HWND>(0x4321); }
const char* const test_caption = "Fake \xE6\x97\xA5\xE6\x9C\xAC";

// One box shown, of C's width, owned and titled as the call asked, with an
// error icon and the given text (UTF-8).
template <typename C>
bool one_box_with(const std::string& text) {
    if (!CHECK_EQ(fake::boxes().size(), 1u)) return false;
    const fake::shown_box& box = fake::boxes()[0];
    CHECK_EQ(box.wide, wide<C>);
    CHECK_EQ(box.owner, test_owner());
    CHECK_EQ(box.caption.c_str(), test_caption);
    CHECK_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    return CHECK_EQ(box.text, text);
}
