// The ".cur" reader over any bytes: refused or read, never an overrun.
#include "platform/Window.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size); // exact size, so ASan sees overruns
    auto c = plat::Cursor::fromCurBytes(bytes.data(), bytes.size());
    if (c && (c->width() <= 0 || c->hotX() < 0 || c->hotX() >= c->width() || c->hotY() >= c->height())) std::abort();
    return 0;
}
