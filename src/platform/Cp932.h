#pragma once
// CP932 (the game's Shift-JIS) byte rules and conversion at the platform boundary.
// Classification uses fixed tables, never the locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// A byte that starts a double-byte character: 0x81..0x9F, 0xE0..0xFC.
constexpr bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// A byte that may end a double-byte character: 0x40..0x7E, 0x80..0xFC.
constexpr bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Length of the bytes of s before its terminator, reading at most maxBytes.
std::size_t sjisBoundedLength(const char* s, std::size_t maxBytes);

// The longest prefix of s (up to its terminator or maxBytes) that does not
// split a double-byte character.
std::size_t sjisCutLength(const char* s, std::size_t maxBytes);

// Copies src (read at most srcMax bytes) into dst of dstSize bytes, cut on a
// character boundary and always terminated (dstSize must be above 0).
void sjisCopy(char* dst, std::size_t dstSize, const char* src, std::size_t srcMax);

// Conversions through iconv "CP932" (never "SHIFT_JIS", which turns 0x5C into
// a yen sign). A byte sequence that cannot be converted becomes U+FFFD / "?".
std::string sjisToUtf8(std::string_view sjis);
std::string utf8ToSjis(std::string_view utf8);
// The same into out; false when some character had no CP932 code (or the
// UTF-8 was invalid), so the result is not the same text.
bool utf8ToSjisExact(std::string_view utf8, std::string& out);

} // namespace plat
