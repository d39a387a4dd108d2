// Think rows of any content: the loader over the input's bytes, then a search
// from the first row for every house of the started scenario 1 of the free
// data set, resumed after each row that fires, as a computer turn does. The
// candidate lists and scalars must read nothing outside a table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "frame_step.h"
#include "platform/Random.h"

// The root holding the tables, made once before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    framestep::keepFuzzerPaths(argc, argv);
    framestep::harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GGame& game = framestep::harness().game();
    GStrategyComThink& think = *game.strategyMain->comThink;
    loadComPtnRows(std::span<const std::uint8_t>(data, size), think.comPtnList);
    plat::randSeed(20261219);
    const int count = static_cast<int>(think.comPtnList.size());
    for (int i = 0; i < game.getTouryouNum(); ++i) {
        const int bossNo = game.getTouryouNoByIndex(i);
        int pos = 0;
        while (pos < count) {
            const int before = pos;
            const int command = think.getThinkCommand(bossNo, &pos);
            if (command < 0 || command > 18 || pos <= before || pos > count) std::abort();
        }
    }
    return 0;
}
