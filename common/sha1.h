// SHA-1 of a message given in pieces, for the name-based identifiers of
// RFC 4122 (version 5), which ask for no secrecy. No system header, so that
// the text core builds natively too.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct sha1_state {
    uint32_t hash[5];
    uint8_t block[64];
    size_t used;      // bytes in block
    uint64_t length;  // bytes in all
};

namespace sha1_detail {

inline uint32_t rotated(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline void compress(sha1_state& s) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(s.block[4 * i]) << 24 | uint32_t(s.block[4 * i + 1]) << 16 |
               uint32_t(s.block[4 * i + 2]) << 8 | uint32_t(s.block[4 * i + 3]);
    for (int i = 16; i < 80; ++i) w[i] = rotated(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = s.hash[0], b = s.hash[1], c = s.hash[2], d = s.hash[3], e = s.hash[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t t = rotated(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotated(b, 30);
        b = a;
        a = t;
    }
    s.hash[0] += a;
    s.hash[1] += b;
    s.hash[2] += c;
    s.hash[3] += d;
    s.hash[4] += e;
    s.used = 0;
}

}  // namespace sha1_detail

inline sha1_state sha1_started() {
    return {{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0}, {}, 0, 0};
}

inline void sha1_add(sha1_state& s, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        s.block[s.used++] = bytes[i];
        if (s.used == 64) sha1_detail::compress(s);
    }
    s.length += count;
}

// The 20 bytes of the digest, most significant first.
inline void sha1_finish(sha1_state& s, uint8_t (&digest)[20]) {
    const uint64_t bits = s.length * 8;
    const uint8_t end = 0x80;
    sha1_add(s, &end, 1);
    const uint8_t zero = 0;
    while (s.used != 56) sha1_add(s, &zero, 1);
    uint8_t size[8];
    for (int i = 0; i < 8; ++i) size[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    sha1_add(s, size, 8);
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<uint8_t>(s.hash[i / 4] >> (24 - 8 * (i % 4)));
}
