#include "platform/Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace plat {

std::size_t sjisBoundedLength(const char* s, std::size_t maxBytes)
{
    std::size_t n = 0;
    while (n < maxBytes && s[n] != '\0') ++n;
    return n;
}

std::size_t sjisCutLength(const char* s, std::size_t maxBytes)
{
    std::size_t n = sjisBoundedLength(s, maxBytes);
    std::size_t i = 0;
    while (i < n) {
        if (isSjisLead(static_cast<unsigned char>(s[i]))) {
            // A lead byte whose trail is missing (cut or terminator) is dropped.
            if (i + 1 >= n) break;
            i += 2;
        } else {
            i += 1;
        }
    }
    return i;
}

void sjisCopy(char* dst, std::size_t dstSize, const char* src, std::size_t srcMax)
{
    if (dstSize == 0) return;
    std::size_t limit = srcMax < dstSize - 1 ? srcMax : dstSize - 1;
    std::size_t n = sjisCutLength(src, limit);
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
    dst[n] = '\0';
}

namespace {

// One converter per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false when the input stopped at a
    // byte sequence that cannot be converted (EILSEQ) or is incomplete (EINVAL).
    // in/inLeft are advanced past what was converted.
    bool run(const char*& in, std::size_t& inLeft, std::string& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[512];
        while (inLeft > 0) {
            char* ip = const_cast<char*>(in);
            char* op = buf;
            std::size_t opLeft = sizeof buf;
            std::size_t r = iconv(cd_, &ip, &inLeft, &op, &opLeft);
            out.append(buf, static_cast<std::size_t>(op - buf));
            in = ip;
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& toUtf8()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& fromUtf8()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

// Length of the UTF-8 sequence starting with c (1 for a byte that cannot start one).
std::size_t utf8SequenceLength(unsigned char c)
{
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

} // namespace

std::string sjisToUtf8(std::string_view sjis)
{
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    Converter& c = toUtf8();
    const char* in = sjis.data();
    std::size_t left = sjis.size();
    while (left > 0) {
        if (c.ok() && c.run(in, left, out)) break;
        // An unconvertible character becomes one replacement: a lead byte with
        // a trail byte counts as one character, anything else as one byte.
        std::size_t skip = 1;
        if (left >= 2 && isSjisLead(static_cast<unsigned char>(in[0])) &&
            isSjisTrail(static_cast<unsigned char>(in[1])))
            skip = 2;
        out += "\xEF\xBF\xBD"; // U+FFFD
        in += skip;
        left -= skip;
    }
    return out;
}

std::string utf8ToSjis(std::string_view utf8)
{
    std::string out;
    utf8ToSjisExact(utf8, out);
    return out;
}

bool utf8ToSjisExact(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    bool exact = true;
    Converter& c = fromUtf8();
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        if (c.ok() && c.run(in, left, out)) break;
        exact = false;
        std::size_t skip = utf8SequenceLength(static_cast<unsigned char>(in[0]));
        // Never skip past a byte that does not continue the sequence.
        std::size_t k = 1;
        while (k < skip && k < left && (static_cast<unsigned char>(in[k]) & 0xC0) == 0x80) ++k;
        out += '?';
        in += k;
        left -= k;
    }
    return exact;
}

} // namespace plat
