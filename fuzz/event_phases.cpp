// Thirty event phases of turn starts over spoiled tables. The input seeds the
// generator, spoils fields of band, house and province records and of the
// house numbers the game keeps (successors, supporters, statuses, years,
// goodwill, relations, prestige, names without a terminator, the capital's
// holder, 鷹丸's house), then drives the phases with clicks and keys. Every
// phase must end within its frame budget.
//
// Input: 4 bytes seed, 1 byte edit count, 5 bytes an edit (what, record,
// entry, value low, value high), then 3 bytes an action (kind, x, y).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "politics/GStrategyEvent.h"
#include "spoiled_game.h"
#include "strategy/GTalk.h"

namespace {

constexpr int kPhases = 30;
// A phase of the free data set answered at once ends within a hundred
// frames; scripted input holds it at most kActions actions longer.
constexpr int kPhaseFrames = 1500;
constexpr int kActions = 24;

// The keys a player may press while the events are told.
constexpr int kKeys[] = {plat::VK_RETURN, plat::VK_ESCAPE, plat::VK_LEFT, plat::VK_F1 + 4, plat::VK_F1 + 5, plat::VK_1};

// One step of the input's script, or, once it is used up, of a player who
// answers: questions "no", notices and conversations by Enter.
void step(testenv::GameHarness& h, spoiled::Input& in, int& actions)
{
    if (in.empty() || actions >= kActions) {
        h.key(GMessageBox::isOpen() && GMessageBox::kind == MSGBOX_TWO_BUTTONS ? plat::VK_ESCAPE : plat::VK_RETURN);
        h.frames();
        return;
    }
    ++actions;
    const std::uint8_t kind = in.byte(), x = in.byte(), y = in.byte();
    spoiled::act(h, kind, x, y, kKeys);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    spoiled::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    testenv::GameHarness& h = framestep::harness();
    GGame& game = h.game();
    spoiled::Input in{data, size};
    spoiled::startSpoiled(in, spoiled::kTableEdits);

    GStrategyEvent& events = *game.strategyMain->strategyEvent;
    for (int phase = 0; phase < kPhases; ++phase) {
        // A turn start as the turn machine enters it, whatever the last phase
        // went on to (an ending's scene, a fall's box, the next turn).
        GMessageBox::close();
        game.sceneNo = SCENE_STRATEGY;
        game.reqSceneNo = -1;
        gameState.menuMode = 0;
        gameState.turnState = 0;
        game.strategyMain->turnStartDone = 0;
        int actions = 0, f = 0;
        do {
            step(h, in, actions);
            f += 1;
        } while (!events.done && f < kPhaseFrames && !game.quitFlag);
        if (!events.done) {
            std::fprintf(stderr, "event phase %d did not end in %d frames (state %d, substate %d, entry %d of %zu)\n",
                         phase, f, events.state, events.substate, events.index, events.queue.size());
            std::abort();
        }
    }
    return 0;
}
