// The identifier under which the shell keeps a folder picker's state for a
// host's purpose ("import", "export"): made from the purpose as RFC 4122
// makes a name-based identifier (version 5, SHA-1), in a namespace of
// dozova's own, from the name's UTF-8 bytes, so that anyone can make it
// again (Python: uuid.uuid5(UUID("1a563018-4fd4-412c-b553-f59a72b6247e"),
// purpose)). No system header: the text core builds natively too.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "common/sha1.h"

// The identifier's 16 bytes in RFC 4122's order, most significant first.
struct name_guid {
    uint8_t bytes[16];
};

namespace purpose_guid_detail {

constexpr uint8_t dozova_namespace[16] = {0x1a, 0x56, 0x30, 0x18, 0x4f, 0xd4, 0x41, 0x2c,
                                          0xb5, 0x53, 0xf5, 0x9a, 0x72, 0xb6, 0x24, 0x7e};

// The UTF-8 bytes of one code point; an unpaired surrogate takes its own
// three bytes.
inline size_t utf8_of(uint32_t c, uint8_t (&out)[4]) {
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | c >> 6);
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | c >> 12);
        out[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | c >> 18);
    out[1] = static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace purpose_guid_detail

// The identifier of a purpose, given in UTF-16 units (U is a 16-bit unit type).
template <typename U>
name_guid purpose_guid(const U* purpose) {
    using namespace purpose_guid_detail;
    sha1_state hash = sha1_started();
    sha1_add(hash, dozova_namespace, sizeof dozova_namespace);
    for (const U* p = purpose; *p != U(0); ++p) {
        uint32_t c = static_cast<uint16_t>(*p);
        const uint32_t next = static_cast<uint16_t>(p[1]);
        if (c >= 0xD800 && c < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++p;
        }
        uint8_t bytes[4];
        sha1_add(hash, bytes, utf8_of(c, bytes));
    }
    uint8_t digest[20];
    sha1_finish(hash, digest);
    name_guid id;
    for (int i = 0; i < 16; ++i) id.bytes[i] = digest[i];
    id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0F) | 0x50);  // version 5
    id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // RFC 4122's variant
    return id;
}
