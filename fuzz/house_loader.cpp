// The house-head file.
#include "world_fuzz.h"

// Only the last table varies with the input; countries and bands are fixed, the second argument
// empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto countries = worldfuzz::fixedCountries();
    worldfuzz::run(countries, {}, worldfuzz::fixedBands(), std::vector<std::uint8_t>(data, data + size));
    return 0;
}
