#pragma once
// UTF-8 text as the player sees it: lengths and limits count characters (code points), never
// bytes. A byte that does not start a well-formed sequence counts as one character of its own
// and reads as U+FFFD, so damaged text can never split a character or loop forever.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// The replacement character a malformed byte reads as.
constexpr char32_t kReplacement = 0xFFFD;

/// Decodes one character at `pos`, moving `pos` past it. `pos` must be below `s.size()`.
char32_t Next(std::string_view s, size_t& pos);
/// Every character of the text, in order.
std::vector<char32_t> Decode(std::string_view s);
/// Appends the UTF-8 form of one character (invalid code points as U+FFFD).
void Append(std::string& out, char32_t c);
std::string Encode(const std::vector<char32_t>& chars);
/// Number of characters.
size_t Length(std::string_view s);
/// The first `maxChars` characters, cut only at character boundaries.
std::string Truncate(std::string_view s, size_t maxChars);
/// True when every byte belongs to a well-formed sequence.
bool IsValid(std::string_view s);
/// The text with every malformed byte replaced by U+FFFD (typed input goes through this).
std::string Sanitize(std::string_view s);

}  // namespace engine::utf8
