/*
 * Decodes UTF-8 one character at a time and looks each up in the shared table, writing one or two
 * bytes; a single character that fails makes the whole conversion return nothing.
 */
#include "Sjis.h"

#include "platform/SjLiteral.h"

#include <cstdint>

namespace datagen {

namespace {

std::optional<std::uint16_t> codeOf(std::uint32_t cp)
{
    if (cp < 0x80) return static_cast<std::uint16_t>(cp);
    // Binary search for the first entry not below cp, which needs kTable sorted by uni in
    // ascending order. lo may end one past the last entry, so that is tested before the entry is
    // read.
    std::size_t lo = 0, hi = sizeof sj::kTable / sizeof sj::kTable[0];
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (sj::kTable[mid].uni < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == sizeof sj::kTable / sizeof sj::kTable[0] || sj::kTable[lo].uni != cp) return std::nullopt;
    return sj::kTable[lo].code;
}

} // namespace

std::optional<std::string> toCp932(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned c = b(i);
        std::uint32_t cp = 0;
        std::size_t n = 0;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else {
            return std::nullopt; // outside the BMP, or not UTF-8
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + n > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E3 81 82 goes 3, 0xC1, 0x3042.
            cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        i += n;
        auto code = codeOf(cp);
        if (!code) return std::nullopt;
        if (*code > 0xFF) out.push_back(static_cast<char>(*code >> 8));
        out.push_back(static_cast<char>(*code & 0xFF));
    }
    return out;
}

} // namespace datagen
