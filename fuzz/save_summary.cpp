// The slot summary of a save file of any content stays in bounds and gives
// terminated names; a save whose summary is taken and that the full reader
// takes too is played on for a frame and a turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "data/SaveFile.h"
#include "frame_step.h"

// The root holding the tables, made once before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    framestep::keepFuzzerPaths(argc, argv);
    framestep::harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    SaveSummaryData summary;
    const bool occupied = parseSaveSummary(bytes, summary);
    if (occupied != (summary.headBytes[0] != 0)) std::abort();
    if (::strnlen(summary.familyName, sizeof summary.familyName) == sizeof summary.familyName ||
        ::strnlen(summary.givenName, sizeof summary.givenName) == sizeof summary.givenName)
        std::abort();
    if (!occupied) return 0;

    SaveStaging staged;
    if (!stageSave(bytes, staged)) return 0;
    applySave(staged);
    framestep::play();
    return 0;
}
