/*
 * Wraps nettle and zlib in functions that take and return byte strings and keep no state between
 * calls. The two DES functions share one key check and one padding scheme, so DesCbcDecrypt
 * restores what DesCbcEncrypt returned under the same key and IV. Base64 text is screened before
 * nettle decodes it, and gzip output grows chunk by chunk against a limit.
 */
#include "engine/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <zlib.h>

#include <cstring>

namespace engine::Crypto {

namespace {

// The published weak and semi-weak keys (with odd parity); compared with the parity bit masked.
constexpr uint8_t kWeakKeys[16][8] = {
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
    {0xE0, 0xE0, 0xE0, 0xE0, 0xF1, 0xF1, 0xF1, 0xF1}, {0x1F, 0x1F, 0x1F, 0x1F, 0x0E, 0x0E, 0x0E, 0x0E},
    {0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE}, {0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01},
    {0x1F, 0xE0, 0x1F, 0xE0, 0x0E, 0xF1, 0x0E, 0xF1}, {0xE0, 0x1F, 0xE0, 0x1F, 0xF1, 0x0E, 0xF1, 0x0E},
    {0x01, 0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1}, {0xE0, 0x01, 0xE0, 0x01, 0xF1, 0x01, 0xF1, 0x01},
    {0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E, 0xFE}, {0xFE, 0x1F, 0xFE, 0x1F, 0xFE, 0x0E, 0xFE, 0x0E},
    {0x01, 0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E}, {0x1F, 0x01, 0x1F, 0x01, 0x0E, 0x01, 0x0E, 0x01},
    {0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1, 0xFE}, {0xFE, 0xE0, 0xFE, 0xE0, 0xFE, 0xF1, 0xFE, 0xF1},
};

// Exact nettle_cipher_func signatures, so no call goes through a mismatched function pointer.
void DesEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    // nettle's CBC routines pass the cipher context as an untyped pointer; here it must be the
    // des_ctx that SetKey filled.
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

bool SetKey(des_ctx& ctx, const DesBlock& key) {
    // On false the context may be unset, so callers must return before using it.
    if (IsWeakDesKey(key)) return false;
    return des_set_key(&ctx, key.data()) == 1;
}

}  // namespace

bool IsWeakDesKey(const DesBlock& key) {
    for (const auto& weak : kWeakKeys) {
        bool same = true;
        // The mask drops the lowest bit, which is the parity bit of a DES key byte: 0xFE and 0xFF
        // both compare as 0xFE.
        for (int i = 0; i < 8 && same; ++i) same = (key[i] & 0xFE) == (weak[i] & 0xFE);
        if (same) return true;
    }
    return false;
}

std::optional<std::string> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, std::string_view plain) {
    des_ctx ctx;
    if (!SetKey(ctx, key)) return std::nullopt;
    // Five bytes of text get three bytes of value 3; eight bytes get a whole block of 8s. Since
    // padding is added even to full blocks, the last byte tells the decrypting side how much to
    // strip.
    size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::string buf(plain);
    buf.append(pad, static_cast<char>(pad));
    std::string out(buf.size(), '\0');
    // The CBC call overwrites its IV buffer with the last cipher block, so it works on a copy.
    DesBlock chain = iv;
    cbc_encrypt(&ctx, DesEncryptBlocks, DES_BLOCK_SIZE, chain.data(), buf.size(),
                reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(buf.data()));
    return out;
}

std::optional<std::string> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv, std::string_view cipher) {
    des_ctx ctx;
    if (!SetKey(ctx, key)) return std::nullopt;
    // DesCbcEncrypt emits at least one block, so an empty text cannot be its output; refusing it
    // also makes out.back() below valid.
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    std::string out(cipher.size(), '\0');
    DesBlock chain = iv;
    cbc_decrypt(&ctx, DesDecryptBlocks, DES_BLOCK_SIZE, chain.data(), cipher.size(),
                reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(cipher.data()));
    // The last byte is the padding length and must be repeated that many times: a final 3 requires
    // the last three bytes to be 3.
    auto pad = static_cast<uint8_t>(out.back());
    if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, so 4 bytes need 8 characters. The raw
    // encoder writes no terminating zero.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // nettle skips white space and is lenient about a missing final padding; be strict, so one
    // stored text has exactly one meaning.
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/';
        // Accepts '=' in the last place, or in the one before it when the last is '=' too: "QQ=="
        // passes, "QQ=Q" and "Q=Q=" do not.
        bool pad = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!alpha && !pad) return std::nullopt;
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The spare byte keeps the buffer non-empty for an empty text; the resize to the length nettle
    // reports trims it off.
    std::string out(BASE64_DECODE_LENGTH(text.size()) + 1, '\0');
    size_t len = out.size();
    if (!base64_decode_update(&ctx, &len, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data()))
        return std::nullopt;
    // Catches text that ends in the middle of a group, which the update call alone accepts.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(len);
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        // High half first, so byte 0x3A becomes "3a".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::optional<std::string> GunzipBytes(std::string_view gz, size_t maxOutput) {
    z_stream zs;
    // Zeroed allocator fields make zlib use its default allocation, and they must be set before
    // inflateInit2.
    std::memset(&zs, 0, sizeof zs);
    // 16 + MAX_WBITS: expect a gzip wrapper.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    zs.avail_in = static_cast<uInt>(gz.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    bool ok = true;
    while (ok) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // An input that ends early can also stop here, since inflate returns Z_BUF_ERROR when it
        // can make no progress.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            ok = false;
            break;
        }
        size_t got = sizeof chunk - zs.avail_out;
        // Tested before appending, so out stays within maxOutput; a result of exactly maxOutput
        // bytes is accepted.
        if (out.size() + got > maxOutput) {
            ok = false;
            break;
        }
        out.append(chunk, got);
        // One member is complete. Remaining input must start another: if it is no gzip header, the
        // next inflate fails and the output gathered so far is dropped too.
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0) break;
            // Another gzip member follows.
            if (inflateReset(&zs) != Z_OK) ok = false;
        } else if (zs.avail_in == 0 && got == 0) {
            ok = false;  // truncated
        }
    }
    // The loop leaves by break rather than return, so zlib's state is freed on failure as well.
    inflateEnd(&zs);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace engine::Crypto
