#pragma once
// Small cryptographic and compression helpers on nettle and zlib: DES-CBC with PKCS #7 padding
// (the save file's member-name cipher), Base64, MD5 as hexadecimal text and gzip decompression.
// Every function reports failure through its result; none throws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Crypto {

using DesBlock = std::array<uint8_t, 8>;

/// True for the 4 weak and 12 semi-weak DES keys (parity bits ignored). Such a key makes
/// encryption its own inverse or pairs it with another key, so it must never be configured.
bool IsWeakDesKey(const DesBlock& key);

/// DES (FIPS 46-3) in CBC mode with PKCS #7 padding (1 to 8 bytes; a whole block when the length
/// is already a multiple of 8). nullopt for a weak key.
std::optional<std::string> DesCbcEncrypt(const DesBlock& key, const DesBlock& iv, std::string_view plain);
/// The inverse; nullopt for a weak key, a length that is not a whole number of blocks, or bad
/// padding.
std::optional<std::string> DesCbcDecrypt(const DesBlock& key, const DesBlock& iv, std::string_view cipher);

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
/// Strict decoding: nullopt for characters outside the alphabet, bad padding or bad length.
std::optional<std::string> Base64Decode(std::string_view text);

/// MD5 digest of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

/// Decompresses a gzip stream (one or more members). nullopt when the data is damaged, truncated
/// or would inflate beyond maxOutput bytes (a guard against decompression bombs).
std::optional<std::string> GunzipBytes(std::string_view gz, size_t maxOutput = size_t(64) << 20);

}  // namespace engine::Crypto
