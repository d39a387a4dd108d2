/*
 * Finds one integer setting in sectioned key=value text. getProfileInt loads the file and passes
 * its bytes to getProfileIntFromText, which has findValue walk the lines and then parses the
 * digits itself. The value found is a view into the text, not a copy, so the bytes must stay alive
 * until parsing ends.
 */
#include "platform/Profile.h"

#include "platform/Cp932.h"
#include "platform/Files.h"

#include <cstdint>

namespace plat {
namespace {

// '\n' is left out because lines are already split on it; '\r' is included so that CRLF files
// work.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Safe on CP932 text, as trail bytes start at 0x40 and so never look like one of these spaces.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Case-insensitive for single-byte letters only: the trail byte of a
// double-byte character is compared exactly, never folded.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The bytes 0x83 0x41 and 0x83 0x61 are different characters, although their trail bytes
        // alone would fold together as 'A' and 'a'.
        if (isSjisLead(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The value of the first key `key` in the first section `section`, or false.
bool findValue(std::string_view text, std::string_view section, std::string_view key, std::string_view& value)
{
    // A UTF-8 byte order mark would hide a '[' at the start of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool inSection = false, sectionSeen = false;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        line = trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // Only the first section of that name is searched.
            if (inSection) return false;
            std::size_t close = line.rfind(']');
            if (close == std::string_view::npos) continue;
            // The name is compared untrimmed, so "[ A ]" does not match section "A".
            std::string_view name = line.substr(1, close - 1);
            inSection = !sectionSeen && equalsNoCase(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = line.find('=');
        std::string_view name = trim(line.substr(0, eq));
        if (!equalsNoCase(name, key)) continue;
        // A line without '=' counts as a key with an empty value. The search ends at the first
        // matching key even then, so a later duplicate is not used.
        value = eq == std::string_view::npos ? std::string_view() : trim(line.substr(eq + 1));
        return true;
    }
    return false;
}

} // namespace

int getProfileIntFromText(std::string_view section, std::string_view key, int defaultValue, std::string_view text)
{
    std::string_view value;
    if (!findValue(text, section, key, value)) return defaultValue;
    // A value in matching quotes loses them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return defaultValue;
    // Spaces inside the quotes survived the earlier trim and are skipped here. The value "-12x"
    // gives -12, while text with no leading digits gives 0, not the default.
    std::size_t i = 0;
    while (i < value.size() && isSpace(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    // Digits up to the first other character; the number wraps at 32 bits.
    std::uint32_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>(value[i] - '0');
    // Negating while unsigned avoids signed overflow; 4294967295 without a sign comes out as -1.
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

int getProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view gamePath)
{
    auto bytes = readFile(gamePath, 16u << 20);
    if (!bytes) return defaultValue;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return getProfileIntFromText(section, key, defaultValue, text);
}

} // namespace plat
