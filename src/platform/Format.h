#pragma once
// printf-style formatting into a string (at most 511 bytes of output).
#include <cstdarg>
#include <cstdio>
#include <string>

namespace plat {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline std::string
formatText(const char* format, ...)
{
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

} // namespace plat
