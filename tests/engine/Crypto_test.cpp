// DES-CBC, Base64, MD5 and gzip against published vectors and damaged input.
#include "engine/Crypto.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace engine::Crypto;

namespace {

// Writes two upper-case digits per byte. The loop variable is unsigned char because a signed 0xAB
// would be negative and the shift would index before the table; as it is, 0xAB gives h[10] and
// h[11], "AB".
std::string Hex(const std::string& s) {
    static const char* h = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += h[c >> 4];
        out += h[c & 15];
    }
    return out;
}

// Compresses in one call, which works because the output buffer is sized for the worst case up
// front. The result serves as known good input for GunzipBytes.
std::string Gzip(const std::string& data) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // zlib wrapper.
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound reads the stream's settings, so it has to come after deflateInit2.
    std::string out(deflateBound(&zs, data.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer down to the bytes really written; leftover zeros would otherwise follow the
    // trailer.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace

TEST(Crypto, DesMatchesPublishedVectors) {
    // FIPS 46 worked example: key 133457799BBCDFF1, plain 0123456789ABCDEF -> 85E813540F0AB405.
    // One block under a zero IV is the raw cipher; PKCS #7 then adds a whole block of 08.
    DesBlock key{0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    DesBlock zero{};
    std::string plain("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    auto c = DesCbcEncrypt(key, zero, plain);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), 16u);
    EXPECT_EQ(Hex(c->substr(0, 8)), "85E813540F0AB405");
    // Classic vector with parity-clear key bytes: key 0E329232EA6D0D73, plain 8787878787878787
    // -> all zero.
    DesBlock key2{0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};
    auto c2 = DesCbcEncrypt(key2, zero, std::string(8, '\x87'));
    ASSERT_TRUE(c2);
    EXPECT_EQ(Hex(c2->substr(0, 8)), "0000000000000000");
    // CBC chaining: the second block enciphers (C1 xor padding).
    std::string second(8, '\0');
    // The second block of c is the cipher of C1 xor 08. Feeding that value as plaintext under a
    // zero IV must therefore give the same block.
    for (int i = 0; i < 8; ++i) second[i] = static_cast<char>((*c)[i] ^ 0x08);
    auto c3 = DesCbcEncrypt(key, zero, second);
    EXPECT_EQ(Hex(c3->substr(0, 8)), Hex(c->substr(8, 8)));
}

TEST(Crypto, DesPaddingAndRoundTrip) {
    DesBlock key{'k', 'e', 'y', '1', '2', '3', '4', '5'};
    DesBlock iv{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        size_t len, cipherLen;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}, {23, 24}};
    // Padding is never empty, so the cipher length is (len / 8 + 1) * 8: 7 bytes give 8, but 8
    // bytes give 16.
    for (auto& k : cases) {
        std::string p(k.len, 'a');
        auto c = DesCbcEncrypt(key, iv, p);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), k.cipherLen) << k.len;
        EXPECT_EQ(DesCbcDecrypt(key, iv, *c), p);
    }
    auto c = *DesCbcEncrypt(key, iv, "hello");
    EXPECT_FALSE(DesCbcDecrypt(key, iv, c.substr(0, 7)));  // not whole blocks
    EXPECT_FALSE(DesCbcDecrypt(key, iv, ""));
    std::string damaged = c;
    // "hello" plus three padding bytes is a single block, so byte 7 lies in the block that carries
    // the padding.
    damaged[7] ^= 0x55;  // last block garbled: padding check fails
    EXPECT_FALSE(DesCbcDecrypt(key, iv, damaged));
}

TEST(Crypto, WeakKeysAreRefused) {
    DesBlock weak[] = {{1, 1, 1, 1, 1, 1, 1, 1},
                       {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
                       {0x1F, 0x1F, 0x1F, 0x1F, 0x0E, 0x0E, 0x0E, 0x0E},
                       {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // parity bits ignored
                       {0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE},  // semi-weak
                       {0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1, 0xFE}};
    // Refusal shows as an empty result, even though the IV and text are fine.
    for (auto& k : weak) {
        EXPECT_TRUE(IsWeakDesKey(k));
        EXPECT_FALSE(DesCbcEncrypt(k, {}, "x"));
    }
    // An ordinary key must pass, or a check that refused everything would satisfy the loop above.
    EXPECT_FALSE(IsWeakDesKey({'k', 'e', 'y', '1', '2', '3', '4', '5'}));
}

TEST(Crypto, Base64Rfc4648Vectors) {
    struct Case {
        const char *plain, *coded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.coded);
        // The empty string decodes to an empty value, which is a success and not the failure
        // result.
        EXPECT_EQ(Base64Decode(c.coded), c.plain);
    }
    // Covers the last two letters of the alphabet: the bits of FB FF split into 62, 63 and 60,
    // which are '+', '/' and '8', then one pad.
    EXPECT_EQ(Base64Encode(std::string("\xfb\xff", 2)), "+/8=");
    // Missing or excess padding, a foreign character, a space, and padding at the front or in the
    // middle.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zm 9v", "=Zm9", "Zg==Zg=="})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Crypto, Md5Vectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Crypto, GunzipRoundTripAndDamage) {
    std::string data;
    for (int i = 0; i < 5000; ++i) data += "line " + std::to_string(i) + "\n";
    std::string gz = Gzip(data);
    EXPECT_EQ(GunzipBytes(gz), data);
    EXPECT_EQ(GunzipBytes(gz + Gzip("more")), data + "more");  // two members
    EXPECT_FALSE(GunzipBytes(gz.substr(0, gz.size() / 2)));    // truncated
    EXPECT_FALSE(GunzipBytes("not gzip at all"));
    EXPECT_FALSE(GunzipBytes(""));
    std::string flipped = gz;
    // The trailer is four CRC bytes, then four size bytes, so this hits the CRC. The compressed
    // data stays intact and only the checksum comparison can notice.
    flipped[gz.size() - 6] ^= 0x40;  // CRC/size trailer damaged
    EXPECT_FALSE(GunzipBytes(flipped));
    // A megabyte of one letter packs very small, so the limit has to apply to the output, not the
    // input.
    EXPECT_FALSE(GunzipBytes(Gzip(std::string(1 << 20, 'z')), 1000));  // inflates beyond the limit
}
