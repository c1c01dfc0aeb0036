// SHA-1 against the published vectors, and a purpose's identifier against
// the one Python's uuid.uuid5 makes from the same namespace and name.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "common/text.h"
#include "dialogs/purpose_guid.h"

namespace {

// Two digits per byte, leading zero kept, so 9 gives 09; guid_text cuts at fixed places and relies
// on that. The array has room for the digits and snprintf's NUL.
std::string hex(const uint8_t* bytes, size_t count) {
    std::string text;
    char two[3];
    for (size_t i = 0; i < count; ++i) {
        snprintf(two, sizeof two, "%02x", bytes[i]);
        text += two;
    }
    return text;
}

// Each repeat is an sha1_add of its own, so a short message also tests how partial blocks are
// carried from call to call.
std::string sha1_of(const std::string& message, size_t repeats = 1) {
    sha1_state s = sha1_started();
    for (size_t i = 0; i < repeats; ++i)
        sha1_add(s, reinterpret_cast<const uint8_t*>(message.data()), message.size());
    uint8_t digest[20];
    sha1_finish(s, digest);
    return hex(digest, 20);
}

std::string guid_text(const name_guid& id) {
    const std::string h = hex(id.bytes, 16);
    // 32 digits cut 8-4-4-4-12 in byte order: the identifier's bytes must stand in the order of
    // its text, not in the little-endian layout of a Windows GUID.
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace

TEST(Sha1, GivesThePublishedDigests) {
    EXPECT_EQ(sha1_of(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1_of("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(sha1_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million single bytes fill exactly 15625 blocks of 64, so the padding gets a block to
    // itself.
    EXPECT_EQ(sha1_of("a", 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(PurposeGuid, IsUuid5OfTheNamesUtf8InDozovasNamespace) {
    struct row {
        const char16_t* purpose;
        const char* guid;  // uuid.uuid5(UUID("1a563018-4fd4-412c-b553-f59a72b6247e"), name)
    };
    // The empty name hashes the namespace alone. U+1F600 is two UTF-16 units that must be joined
    // into one four-byte UTF-8 sequence before hashing.
    const row rows[] = {
        {u"import", "b9077bbf-c98e-5373-a11e-285cb69ffc08"},
        {u"export", "85681e53-7cfe-59a8-8016-5662dff7c268"},
        {u"", "d7121894-f106-58ca-9bc1-38e85d4ff843"},
        {u"\u00dcn\u00efcode", "183b4132-3178-55bd-97ba-aa5a1a012ee0"},
        {u"\u65e5\u672c\u8a9e", "932ce317-b174-59a5-98dc-ca118d2a68f4"},
        {u"\U0001F600", "5c50fa1a-5833-5948-833c-e75347e8a063"},
    };
    for (const row& r : rows) EXPECT_EQ(guid_text(purpose_guid(r.purpose)), r.guid) << r.guid;
}
