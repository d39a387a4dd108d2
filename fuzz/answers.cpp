// Call-up answer files of any content: the answer each band speaks, its name
// header and its filled lines stay in bounds, and every line comes out
// terminated within its field. The first byte seeds the generator; the rest
// is the file.
#include "app/GGame.h"
#include "data/EventTables.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/MessData.h"
#include "military/GStrategyRaise.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "world_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// A root without settings (no components of its own) holding a small world
// and the raise object.
struct World {
    GGame game{nullptr, 800, 528};
    GCountryTable countries{&game};
    GCharacterData chara{&game};
    GStrategyRaise* raise = nullptr;

    World()
    {
        worldfuzz::loadFixedWorld(countries, chara);
        game.countryTable = &countries;
        game.characterData = &chara;
        raise = new GStrategyRaise(&game); // lives as long as the process
    }
};

World& world()
{
    static World* w = [] {
        plat::setMessageBoxHeadless(true);
        return new World; // lives as long as the process
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    World& w = world();
    plat::randSeed(data[0]);
    parseAcceptMess(std::span<const std::uint8_t>(data + 1, size - 1), acceptMessList);
    w.raise->makeAnyMessList();
    // The bands of the world, a number without a record, and none.
    for (int band : {1, 2, 3, 4, 0, -1, 32767}) {
        const AcceptMessData m = w.raise->makeCallUpAnswer(band);
        for (const auto& line : m.text)
            if (std::memchr(line, 0, kMessLineSize) == nullptr) std::abort();
    }
    return 0;
}
