/*
 * Holds a host's text buffer in one of two vectors, chosen by the width given at construction, and
 * the other stays empty. Writes are cut at the buffer's size and reads stop there, so a test can
 * fill, pass and inspect a buffer of any size, zero included, through the same calls for both
 * widths.
 */
#include "host_buffer.h"

#include <windows.h>

std::string code_page_text(const wchar_t* text) {
    if (text == nullptr) return "";
    // A length of -1 makes the count include the NUL: "ab" gives 3, the second call fills 3 bytes,
    // and the resize leaves 2.
    const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], length, nullptr, nullptr);
    out.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
    return out;
}

const char* name_of(width w) { return w == width::ansi ? "A" : "W"; }

host_buffer::host_buffer(width w, size_t units, wchar_t fill, const wchar_t* text) : width_(w) {
    // The NUL is part of what is copied, so it is the first to be cut: "abc" in 3 units leaves a
    // buffer without a NUL.
    std::wstring start = text ? std::wstring(text) + L'\0' : L"";
    if (w == width::ansi) {
        ansi_.assign(units, static_cast<char>(fill));
        const std::string bytes = text ? code_page_text(text) + '\0' : "";
        bytes.copy(ansi_.data(), bytes.size() < units ? bytes.size() : units);
    } else {
        wide_.assign(units, fill);
        start.copy(wide_.data(), start.size() < units ? start.size() : units);
    }
}

void host_buffer::put(size_t at, const std::wstring& units) {
    for (size_t i = 0; i < units.size() && at + i < size(); ++i) {
        if (width_ == width::ansi) ansi_[at + i] = static_cast<char>(units[i]);
        else wide_[at + i] = units[i];
    }
}

std::wstring host_buffer::units(size_t from, size_t count) const {
    std::wstring out;
    // The cast through unsigned char keeps a byte above 0x7F from being sign-extended: 0xE9 reads
    // as 0x00E9, not 0xFFE9.
    for (size_t i = from; i < size() && (count == std::wstring::npos || i < from + count); ++i)
        out += width_ == width::ansi ? static_cast<wchar_t>(static_cast<unsigned char>(ansi_[i])) : wide_[i];
    return out;
}

std::wstring host_buffer::text() const {
    // Without a NUL, find gives npos and the whole buffer is the text.
    const std::wstring all = units();
    return all.substr(0, all.find(L'\0'));
}
