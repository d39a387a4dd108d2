// The profile reader over any text: the first line names the section and the
// key ("section=key"), the rest is the file.
#include "platform/Profile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t eol = in.find('\n');
    std::string_view head = in.substr(0, eol);
    std::string_view text = eol == std::string_view::npos ? std::string_view() : in.substr(eol + 1);
    std::size_t eq = head.find('=');
    std::string_view section = head.substr(0, eq);
    std::string_view key = eq == std::string_view::npos ? std::string_view() : head.substr(eq + 1);
    plat::getProfileIntFromText(section, key, 7, text);
    plat::getProfileIntFromText("System", "AIDspBossThinkInfo", 0, in);
    return 0;
}
