// The province and placement files: the input is both files, split at the
// point named by its first two bytes.
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    std::size_t cut = (data[0] | (data[1] << 8)) % size;
    std::vector<std::uint8_t> country(data + 2, data + (cut > 2 ? cut : 2));
    std::vector<std::uint8_t> pict(data + (cut > 2 ? cut : 2), data + size);
    worldfuzz::run(country, pict, worldfuzz::fixedBands(), worldfuzz::fixedHouses());
    return 0;
}
