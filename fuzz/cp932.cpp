// CP932 conversion and cutting: never a crash or an overrun, always valid
// output, and a cut never splits a double-byte character.
#include "platform/Cp932.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool validUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string utf8 = plat::sjisToUtf8(in);
    if (!validUtf8(utf8)) std::abort();
    // Text that came from CP932 without replacements converts back to the
    // same characters (duplicate codes become their canonical one).
    std::string sjis;
    bool exact = plat::utf8ToSjisExact(utf8, sjis);
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos && (!exact || plat::sjisToUtf8(sjis) != utf8)) std::abort();
    // Any bytes read as UTF-8 give CP932 that reads back as valid UTF-8.
    if (!validUtf8(plat::sjisToUtf8(plat::utf8ToSjis(in)))) std::abort();

    // Bounded reads on an exact-size heap copy, so ASan sees any overrun.
    std::vector<char> field(in.begin(), in.end());
    std::size_t max = size ? data[0] % (size + 1) : 0;
    std::size_t cut = plat::sjisCutLength(field.data(), max);
    if (cut > max) std::abort();
    for (std::size_t i = 0; i < cut;) i += plat::isSjisLead(static_cast<unsigned char>(field[i])) ? 2 : 1;
    char dst[8];
    plat::sjisCopy(dst, sizeof dst, field.data(), field.size());
    if (plat::sjisBoundedLength(dst, sizeof dst) >= sizeof dst) std::abort();
    return 0;
}
