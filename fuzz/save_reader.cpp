// Save files of any content: the staged reader refuses or takes them whole,
// a save it takes goes into a game and comes out again unchanged, and the
// game goes on from it for a frame and a turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    SaveStaging staged;
    if (!stageSave(std::span<const std::uint8_t>(data, size), staged)) return 0;
    const SaveCountsData counts = staged.counts;
    applySave(staged);
    // What was taken is a sound save again, of the same tables.
    SaveStaging second;
    if (!stageSave(makeSaveBytes(), second)) std::abort();
    for (int b = 0; b < SAVE_BLOCK_NUM; ++b)
        if (second.counts.count[b] != counts.count[b]) std::abort();

    framestep::play();
    return 0;
}
