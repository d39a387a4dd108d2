/*
 * Converts a CP932 string to UTF-8 and prints it with a newline to standard error; null prints
 * nothing, and without a converter the bytes go out unconverted.
 */
#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <iconv.h>

namespace plat {

void debugOutput(const char* sjis)
{
    if (!sjis) return;
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        std::size_t inLen = std::strlen(sjis);
        out.resize(inLen * 3 + 4);
        char* ip = const_cast<char*>(sjis);
        char* op = out.data();
        std::size_t outLen = out.size();
        while (inLen > 0) {
            // On failure iconv leaves ip at the byte it stopped on, so the loop replaces that one
            // byte and resumes after it.
            if (iconv(cd, &ip, &inLen, &op, &outLen) != static_cast<std::size_t>(-1)) break;
            if (outLen == 0) break;
            // An unconvertible byte becomes '?'.
            *op++ = '?';
            --outLen;
            ++ip;
            --inLen;
        }
        out.resize(out.size() - outLen);
        iconv_close(cd);
    } else {
        out = sjis;
    }
    std::fprintf(stderr, "%s\n", out.c_str());
}

} // namespace plat
