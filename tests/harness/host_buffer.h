// A host's buffer of either width, as the exports of each width take it.
#pragma once
#include <string>
#include <vector>

enum class width { ansi, wide };

// The text in the process's code page, as an A export takes it; "" for null.
std::string code_page_text(const wchar_t* text);

const char* name_of(width w);  // "A", "W"

// A host's buffer of either width: units set to fill, then text and its NUL
// at its start when given. Its units read back as UTF-16, an ANSI byte as
// the unit of its value.
class host_buffer {
public:
    host_buffer(width w, size_t units, wchar_t fill, const wchar_t* text = nullptr);
    width kind() const { return width_; }
    size_t size() const { return width_ == width::ansi ? ansi_.size() : wide_.size(); }
    char* ansi() { return ansi_.data(); }
    wchar_t* wide() { return wide_.data(); }
    // Writes the units from at on, as far as the buffer goes.
    void put(size_t at, const std::wstring& units);
    // count units from from on, all of them when count is npos.
    std::wstring units(size_t from = 0, size_t count = std::wstring::npos) const;
    // Its text, up to the first NUL.
    std::wstring text() const;

private:
    width width_;
    std::vector<char> ansi_;
    std::vector<wchar_t> wide_;
};
