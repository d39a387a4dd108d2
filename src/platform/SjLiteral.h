#pragma once
// "..."_sj: a UTF-8 string literal in the source becomes the game's CP932
// bytes at compile time. A character CP932 lacks stops the compilation.
//
//   const char* text = "ゲームを終了します。"_sj;
//
// The table is generated at build time from iconv's UTF-8 -> CP932 direction.
#include <array>
#include <cstddef>
#include <cstdint>

namespace sj {

struct Entry {
    char16_t uni;
    std::uint16_t code;
};

inline constexpr Entry kTable[] = {
#include "platform/Cp932Table.inc"
};

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

// Code of one BMP code point; a missing character is not a constant expression.
constexpr std::uint16_t lookup(std::uint32_t cp)
{
    if (cp < 0x80) return static_cast<std::uint16_t>(cp);
    std::size_t lo = 0, hi = sizeof kTable / sizeof kTable[0];
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (kTable[mid].uni < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == sizeof kTable / sizeof kTable[0] || kTable[lo].uni != cp)
        throw "character has no CP932 code";
    return kTable[lo].code;
}

// Decodes one UTF-8 sequence at s[i], advancing i.
template <std::size_t N>
constexpr std::uint32_t decode(const Utf8Literal<N>& s, std::size_t& i)
{
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s.bytes[k]); };
    unsigned c = b(i);
    if (c < 0x80) { i += 1; return c; }
    if ((c & 0xE0) == 0xC0) { std::uint32_t cp = ((c & 0x1F) << 6) | (b(i + 1) & 0x3F); i += 2; return cp; }
    if ((c & 0xF0) == 0xE0) {
        std::uint32_t cp = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        i += 3;
        return cp;
    }
    throw "character outside the BMP has no CP932 code";
}

template <std::size_t N>
constexpr std::size_t encodedSize(const Utf8Literal<N>& s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < N;) n += lookup(decode(s, i)) > 0xFF ? 2 : 1;
    return n;
}

template <Utf8Literal L>
constexpr auto encode()
{
    std::array<char, encodedSize(L) + 1> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < sizeof L.bytes;) {
        std::uint16_t code = lookup(decode(L, i));
        if (code > 0xFF) out[o++] = static_cast<char>(code >> 8);
        out[o++] = static_cast<char>(code & 0xFF);
    }
    return out;
}

template <Utf8Literal L>
struct Encoded {
    static constexpr auto value = encode<L>();
};

// The literal's characters as a pack, for the clang form of the operator below.
template <char... C>
struct PackLiteral {
    static constexpr char raw[sizeof...(C) + 1] = {C..., '\0'};
    static constexpr Utf8Literal<sizeof...(C) + 1> literal{raw};
};

} // namespace sj

// The CP932 bytes of a UTF-8 literal, NUL-terminated, in static storage.
#if defined(__clang__)
// clang 14 crashes printing a literal operator whose template parameter is a
// class object (it does so for its own notes whenever an initializer that
// uses one is tried as a constant, e.g. std::string(".."_sj) + ".."); its
// character-pack form gives the same bytes.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename T, T... C>
constexpr const char* operator""_sj()
{
    static_assert(sizeof(T) == 1, "_sj takes plain string literals");
    return sj::Encoded<sj::PackLiteral<static_cast<char>(C)...>::literal>::value.data();
}
#pragma clang diagnostic pop
#else
template <sj::Utf8Literal L>
constexpr const char* operator""_sj()
{
    return sj::Encoded<L>::value.data();
}
#endif
