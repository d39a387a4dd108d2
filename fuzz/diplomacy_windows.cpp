// The diplomacy and the court window over spoiled relations and armies. The
// input seeds the generator, spoils the tables as the event target does and
// the armies' owners and aims (relation codes and friendliness out of range,
// vassals of vassals, armies aimed past the tables, the capital's holder),
// picks a window and plays 300 frames of clicks, keys and window sizes in
// it. Whenever the window reports that it closed, no message box may be
// left open; a window closed without spending the turn opens again.
//
// Input: 4 bytes seed, 1 byte edit count, 5 bytes an edit (what, record,
// entry, value low, value high), 1 byte the window (even diplomacy, odd the
// court), then 3 bytes an action (kind, x, y; kind 4 of 5 a new size).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Window.h"
#include "politics/GStrategyCourt.h"
#include "politics/GStrategyDiplomacy.h"
#include "spoiled_game.h"

namespace {

constexpr int kFrames = 300;
constexpr int kPhaseDiplomacy = 4, kPhaseCourt = 5;

// The keys the windows answer (the panel's F keys would open the other one).
constexpr int kKeys[] = {plat::VK_RETURN, plat::VK_ESCAPE};

void resize(testenv::GameHarness& h, int w, int ht)
{
    plat::WindowEvent ev;
    ev.type = plat::WindowEvent::Type::SizeChanged;
    ev.width = w;
    ev.height = ht;
    h.event(ev);
}

struct Window {
    bool court;
    GStrategyMain& main;
    bool done() const { return court ? main.strategyCourt->done : main.strategyDiplomacy->done; }
    // Opened as the panel opens it.
    void open() const
    {
        gameState.phaseNo = court ? kPhaseCourt : kPhaseDiplomacy;
        if (court)
            main.strategyCourt->open();
        else
            main.strategyDiplomacy->open();
        main.setPhaseCommandState();
        gameState.actionDone = 0;
    }
    void check(const char* when) const
    {
        if (!done() || !GMessageBox::isOpen()) return;
        std::fprintf(stderr, "the %s window closed %s with a box open (\"%s\" / \"%s\")\n",
                     court ? "court" : "diplomacy", when, GMessageBox::lines[0], GMessageBox::lines[1]);
        std::abort();
    }
};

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
    resize(h, 800, 528);
    spoiled::Input in{data, size};
    spoiled::startSpoiled(in, spoiled::kEditKinds);
    const Window window{(in.byte() & 1) != 0, *game.strategyMain};
    h.mouse(0, 0);
    h.frames();
    window.open();

    // A frame, then the box checked in the frame the window closes.
    bool wasDone = false;
    const auto frame = [&] {
        h.frames();
        if (window.done() && !wasDone) window.check("during the input");
        wasDone = window.done();
    };
    for (int f = 0; f < kFrames && !game.quitFlag;) {
        const std::uint8_t kind = in.byte(), x = in.byte(), y = in.byte();
        if (kind % 5 == 4) {
            // Sizes around and past the window's limits.
            resize(h, 320 + x * 8, 240 + y * 6);
            frame();
            f += 1;
        } else {
            f += spoiled::act(h, kind, x, y, kKeys, frame);
        }
        if (!window.done()) continue;
        // The turn spent, the world goes on without the window: this input is done.
        if (gameState.actionDone || gameState.turnState != 4) return 0;
        window.open();
        wasDone = false;
    }
    // Played out by a player who declines every question, reads on and
    // backs out of the menus (Escape and Enter by turns without a box).
    for (int f = 0; f < 2000 && !window.done() && !game.quitFlag; ++f) {
        const bool question = GMessageBox::isOpen() && GMessageBox::kind == MSGBOX_TWO_BUTTONS;
        const bool notice = GMessageBox::isOpen() && !question;
        h.key(question || (!notice && f % 2 == 0) ? plat::VK_ESCAPE : plat::VK_RETURN);
        h.frames();
    }
    if (!window.done()) {
        std::fprintf(stderr, "the %s window did not close (state %d; turn state %d, phase %d, menu mode %d)\n",
                     window.court ? "court" : "diplomacy",
                     window.court ? game.strategyMain->strategyCourt->state
                                  : game.strategyMain->strategyDiplomacy->state,
                     gameState.turnState, gameState.phaseNo, gameState.menuMode);
        std::abort();
    }
    window.check("played out");
    return 0;
}
