// Message texts of any content: placeholder expansion and the cut to a limit
// stay in bounds and always leave a terminated line that fits.
#include "app/GSceneBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // First byte: the limit; then slot texts separated by 0xFF (one per kind), then the text.
    const std::size_t limit = data[0] % 48;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    GSceneBase::clearMessVar();
    for (int kind = 0; kind < GSceneBase::kMessVarNum; ++kind) {
        std::size_t sep = rest.find('\xFF');
        if (sep == std::string_view::npos) break;
        std::string slot(rest.substr(0, sep));
        GSceneBase::setMessVar(kind, slot.c_str());
        rest.remove_prefix(sep + 1);
    }

    std::string out;
    GSceneBase::expandMessVar(rest, out);
    for (int n = 1; n <= 4; ++n) GSceneBase::getMessVarKind(rest, n);

    char line[41];
    std::memset(line, 0, sizeof line);
    std::memcpy(line, rest.data(), rest.size() < sizeof line ? rest.size() : sizeof line);
    const bool cut = GSceneBase::replaceMessVar(line, limit);
    if (limit > 0 && std::strlen(line) >= limit) std::abort();
    if (cut && limit > 0 && std::strlen(line) + 1 > limit) std::abort();
    return 0;
}
