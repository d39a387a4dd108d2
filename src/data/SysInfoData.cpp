/*
 * Reads and writes fixed-size settings images, through a temporary buffer on the way in and an
 * atomic replace on the way out, and turns stored window sizes and message speeds into usable
 * values.
 */
#include "data/SysInfoData.h"

#include <cstring>
#include <vector>

#include "platform/Files.h"

void clampClientSize(int& width, int& height)
{
    // One bad value discards both: 1000 x 0 becomes 800 x 528, not 1000 x 528.
    if (width <= 0 || height <= 0) {
        width = kClientMinW;
        height = kClientMinH;
        return;
    }
    if (width < kClientMinW) width = kClientMinW;
    if (width > kClientMaxW) width = kClientMaxW;
    if (height < kClientMinH) height = kClientMinH;
    if (height > kClientMaxH) height = kClientMaxH;
}

int usableMsgSpeed(int stored) { return stored >= 1 && stored <= 4 ? stored : 1; }

SettingsReadResult readSettingsFile(const std::string& gamePath, void* dst, std::size_t size)
{
    plat::File file;
    if (!file.open(gamePath, plat::File::Mode::Read)) return SettingsReadResult::Missing;
    std::vector<unsigned char> buf(size);
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until size is reached.
    while (got < size) {
        long n = file.read(buf.data() + got, size - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != size) return SettingsReadResult::Short;
    std::memcpy(dst, buf.data(), size);
    return SettingsReadResult::Ok;
}

bool writeSettingsFile(const std::string& gamePath, const void* src, std::size_t size)
{
    return plat::atomicReplace(gamePath, src, size);
}
