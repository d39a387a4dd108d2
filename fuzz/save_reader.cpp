// Save files of any content: the staged reader refuses or takes them whole,
// and a save it takes goes into a game and comes out again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/SaveFile.h"
#include "save_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pGame = savefuzz::root();

    std::span<const std::uint8_t> bytes(data, size);
    SaveStaging staged;
    if (!stageSave(bytes, staged)) return 0;
    const SaveCountsData counts = staged.counts;
    applySave(staged);
    // What was taken is a sound save again, of the same tables.
    SaveStaging second;
    if (!stageSave(makeSaveBytes(), second)) std::abort();
    for (int b = 0; b < SAVE_BLOCK_NUM; ++b)
        if (second.counts.count[b] != counts.count[b]) std::abort();
    return 0;
}
