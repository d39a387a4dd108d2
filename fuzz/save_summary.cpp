// The slot summary of a save file of any content stays in bounds and gives
// terminated names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "data/SaveFile.h"
#include "save_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pGame = savefuzz::root();

    SaveSummaryData summary;
    const bool occupied = parseSaveSummary(std::span<const std::uint8_t>(data, size), summary);
    if (occupied != (summary.headBytes[0] != 0)) std::abort();
    if (::strnlen(summary.familyName, sizeof summary.familyName) == sizeof summary.familyName ||
        ::strnlen(summary.givenName, sizeof summary.givenName) == sizeof summary.givenName)
        std::abort();
    return 0;
}
