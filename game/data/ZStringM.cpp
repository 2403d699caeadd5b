/*
 * Ciphers texts with a key and vector compiled in from the build settings. Their form is checked
 * during compilation, so the constructor can decode the vector without error handling.
 * ConfigIsSound covers key strength, which is tested at run time. EncryptDES and DecryptDES run
 * the same two stages in opposite order, and both hand back their input when a stage fails.
 */
#include "data/ZStringM.h"

#include <array>
#include <cstring>

#include "engine/Crypto.h"
#include "engine/Log.h"

#ifndef VANTO_SAVE_KEY
#error "VANTO_SAVE_KEY must come from the build configuration"
#endif
#ifndef VANTO_SAVE_IV
#error "VANTO_SAVE_IV must come from the build configuration"
#endif

namespace {

// Arrays, not pointers, so that sizeof gives the length plus the closing zero: 9 for the key and
// 17 for the vector.
constexpr const char kKeyText[] = VANTO_SAVE_KEY;
constexpr const char kIvHex[] = VANTO_SAVE_IV;

constexpr int HexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

constexpr bool IvIsHex() {
    // The length is tested first, which keeps the loop inside the array.
    if (sizeof kIvHex != 17) return false;
    for (int i = 0; i < 16; ++i)
        if (HexDigit(kIvHex[i]) < 0) return false;
    return true;
}

constexpr bool KeyIsAlnum() {
    if (sizeof kKeyText != 9) return false;
    for (int i = 0; i < 8; ++i) {
        char c = kKeyText[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

static_assert(KeyIsAlnum(), "VANTO_SAVE_KEY must be 8 ASCII letters or digits");
static_assert(IvIsHex(), "VANTO_SAVE_IV must be 16 hexadecimal digits");

// Fills missing bytes with zero and ignores those after the eighth.
engine::Crypto::DesBlock Block(const std::string& s) {
    engine::Crypto::DesBlock b{};
    std::memcpy(b.data(), s.data(), std::min<size_t>(8, s.size()));
    return b;
}

}  // namespace

ZStringM::ZStringM() : Mykey(kKeyText) {
    // Two digits make one byte: "A7" is 10 * 16 + 7 = 167.
    for (int i = 0; i < 8; ++i)
        Keys.push_back(static_cast<char>(HexDigit(kIvHex[2 * i]) * 16 + HexDigit(kIvHex[2 * i + 1])));
}

bool ZStringM::ConfigIsSound() {
    ZStringM z;
    if (engine::Crypto::IsWeakDesKey(Block(z.Mykey))) {
        engine::Log::Error("save cipher: the configured key is a weak DES key; save files cannot be written");
        return false;
    }
    return true;
}

std::string ZStringM::EncryptDES(const std::string& text) const {
    // The key is the UTF-8 bytes of the first 8 characters; the key text is ASCII, so 8 bytes.
    if (Mykey.size() < 8 || Keys.size() != 8) return text;
    auto c = engine::Crypto::DesCbcEncrypt(Block(Mykey.substr(0, 8)), Block(Keys), text);
    if (!c) return text;
    return engine::Crypto::Base64Encode(*c);
}

// A wrong key or vector length, bad Base64 and a failed decryption all leave plain empty and share
// one exit.
std::string ZStringM::DecryptDES(const std::string& text) const {
    std::optional<std::string> plain;
    if (Mykey.size() == 8 && Keys.size() == 8) {
        if (auto bytes = engine::Crypto::Base64Decode(text))
            plain = engine::Crypto::DesCbcDecrypt(Block(Mykey), Block(Keys), *bytes);
    }
    if (!plain) {
        engine::Log::Warn("catch");
        return text;
    }
    return *plain;
}
