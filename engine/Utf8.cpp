/*
 * Converts between UTF-8 bytes and code points, with decodeAt as the single judge of what is well
 * formed. It reports a malformed start as length 0, which Next turns into a one-byte step, so the
 * loops built on Next always advance. IsValid calls decodeAt directly, because a genuine U+FFFD in
 * the text has length 3 and must not be taken for damage.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {

bool cont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes at pos; returns the character and the sequence length, or (U+FFFD, 0) when malformed.
std::pair<char32_t, size_t> decodeAt(std::string_view s, size_t pos) {
    auto b0 = static_cast<unsigned char>(s[pos]);
    size_t left = s.size() - pos;
    if (b0 < 0x80) return {b0, 1};
    size_t n;
    char32_t c, min;
    // The lead byte gives the length n and the top bits of the character; min is the smallest
    // value that needs n bytes. E4 BD A0 starts with c = 4, then becomes 0x13D and finally 0x4F60.
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return {kReplacement, 0};
    }
    // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
    if (left < n) return {kReplacement, 0};
    for (size_t i = 1; i < n; ++i) {
        auto b = static_cast<unsigned char>(s[pos + i]);
        if (!cont(b)) return {kReplacement, 0};
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, 0};
    return {c, n};
}

}  // namespace

char32_t Next(std::string_view s, size_t& pos) {
    auto [c, n] = decodeAt(s, pos);
    // Only one byte is skipped after damage, so the next byte is tried as a start of its own: a
    // trailing E4 BD reads as two U+FFFD.
    pos += n == 0 ? 1 : n;
    return c;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    // The byte count is an upper bound, since each character takes at least one byte.
    out.reserve(s.size());
    for (size_t p = 0; p < s.size();) out.push_back(Next(s, p));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(const std::vector<char32_t>& chars) {
    std::string out;
    for (char32_t c : chars) Append(out, c);
    return out;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t p = 0; p < s.size(); ++n) Next(s, p);
    return n;
}

// Malformed bytes are copied as they are, each counting as one character.
std::string Truncate(std::string_view s, size_t maxChars) {
    size_t p = 0;
    for (size_t n = 0; n < maxChars && p < s.size(); ++n) Next(s, p);
    return std::string(s.substr(0, p));
}

bool IsValid(std::string_view s) {
    for (size_t p = 0; p < s.size();) {
        auto [c, n] = decodeAt(s, p);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string Sanitize(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    std::string out;
    // Each malformed byte grows to the three bytes of U+FFFD, so the byte size can rise while
    // Length stays the same.
    for (size_t p = 0; p < s.size();) Append(out, Next(s, p));
    return out;
}

}  // namespace engine::utf8
