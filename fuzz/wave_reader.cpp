// The WAVE reader on arbitrary bytes: every header is walked through the
// bounded reader and the data read in pieces, never past the input.
#include "audio/GSoundDevice.h"
#include "audio/GWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GWaveFile w;
    if (w.openMemory(data, size) != GWaveFile::kOk) return 0;
    std::vector<std::uint8_t> buf(1024);
    std::uint32_t total = 0, got = 0;
    while (w.read(buf.data(), 1000, &got) == GWaveFile::kOk && got) total += got;
    if (total != w.getSize() || w.getSize() > size) __builtin_trap();
    (void)GSoundDevice::playableFormat(w.format(), w.extraBytes());
    if (w.resetFile() != GWaveFile::kOk) __builtin_trap();
    return 0;
}
