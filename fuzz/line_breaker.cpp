// The chronicle's line breaker on any text, width and flag: every line fits
// its destination, never ends inside a double-byte character, and every call
// moves on, so the text is always used up.
#include "frontend/GChronicle.h"
#include "platform/Cp932.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const int width = data[0] % 64;
    const bool crlf = data[1] & 1;
    const std::size_t destSize = 1 + data[1] % 70;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    char line[72];
    int pos = 0;
    for (;;) {
        std::memset(line, 'Z', sizeof line);
        const int next = GChronicle::getLineText(line, destSize, text, pos, width, crlf);
        const std::size_t n = ::strnlen(line, destSize);
        if (n >= destSize) std::abort(); // not terminated inside the destination
        if (next == -1) break;
        if (next <= pos) std::abort(); // no progress
        // The line is whole characters (a lead byte always has its trail).
        for (std::size_t i = 0; i < n; ++i)
            if (plat::isSjisLead(static_cast<unsigned char>(line[i])) && ++i >= n) std::abort();
        pos = next;
    }
    return 0;
}
