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

#include "data/SaveFile.h"
#include "frame_step.h"
#include "platform/Random.h"
#include "politics/GStrategyEvent.h"
#include "strategy/GTalk.h"

namespace {

constexpr int kPhases = 30;
// A phase of the free data set answered at once ends within a hundred
// frames; scripted input holds it at most kActions actions longer.
constexpr int kPhaseFrames = 1500;
constexpr int kActions = 24;

struct Input {
    const std::uint8_t* p;
    std::size_t n;
    bool empty() const { return n == 0; }
    std::uint8_t byte()
    {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
};

// A save of the started game in the player's first turn, taken once: every
// input starts from it.
const std::vector<std::uint8_t>& startSave()
{
    static const std::vector<std::uint8_t> bytes = [] {
        testenv::GameHarness& h = framestep::harness();
        for (int i = 0; i < 400 && !(gameState.turnState == 4 && gameState.nowBossNo == gameState.playerBossNo); ++i)
            h.playFrame();
        return makeSaveBytes();
    }();
    return bytes;
}

// A value for a field: the raw 16 bits, or with a high byte of 0x7F one of
// the values that break rules: none, the record itself, a number past every
// table, below zero, one past the houses, a number of another record.
int valueFor(std::uint8_t lo, std::uint8_t hi, int self, int count)
{
    if (hi != 0x7F) return static_cast<std::int16_t>(lo | hi << 8);
    switch (lo % 6) {
    case 0:
        return 0;
    case 1:
        return self;
    case 2:
        return 999;
    case 3:
        return -1;
    case 4:
        return kTouryouMax + 1;
    default:
        return count > 0 ? lo / 6 % count + 1 : 1;
    }
}

// A name field filled to its end with the two bytes, no terminator (a lead
// byte may be cut at the end).
template <std::size_t N> void unterminated(char (&field)[N], std::uint8_t a, std::uint8_t b)
{
    for (std::size_t k = 0; k < N; ++k) field[k] = static_cast<char>(k % 2 ? b : a);
}

void spoil(GGame& game, std::uint8_t what, std::uint8_t record, std::uint8_t entry, std::uint8_t lo, std::uint8_t hi)
{
    const int bands = game.getBushidanNum(), houses = game.getTouryouNum(), provinces = game.getCountryNum();
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    if (what < 12 && bands > 0) {
        const int i = record % bands;
        BushidanData b = game.getBushidanDataByIndex(i);
        const int v = valueFor(lo, hi, b.bushidanNo, bands);
        switch (what) {
        case 0:
            b.successorBushidanNo = s16(v);
            break;
        case 1:
            b.supportTouryou = s16(v);
            break;
        case 2:
            b.status = s16(v);
            break;
        case 3:
            b.goodwill[entry % 20] = s16(v);
            break;
        case 4:
            unterminated(b.familyName, lo, hi);
            break;
        case 5:
            unterminated(b.givenName, lo, hi);
            break;
        case 6:
            b.birthYear = s16(v);
            break;
        case 7:
            b.lifespan = s16(v);
            break;
        case 8:
            b.appearYear = s16(v);
            break;
        case 9:
            b.latent = lo;
            break;
        case 10:
            b.homeCountry = s16(v);
            break;
        default:
            b.share = s16(v);
            break;
        }
        game.setBushidanDataByIndex(i, b);
    } else if (what < 32 && houses > 0) {
        const int i = record % houses;
        TouryouData t = game.getTouryouDataByIndex(i);
        const int v = valueFor(lo, hi, t.touryouNo, houses);
        switch (what) {
        case 12:
            t.ownBushidanNo = s16(v);
            break;
        case 13:
            t.status = v;
            break;
        case 14:
            t.basePrestige = v;
            break;
        case 15:
            t.tempPrestige = v;
            break;
        case 16:
            t.relation[entry % 20].relation = s16(v);
            break;
        case 17:
            t.relation[entry % 20].friendly = s16(v);
            break;
        case 18:
            t.pursuitTarget = v;
            break;
        case 19:
            t.pursuitTurns = v;
            break;
        case 20:
            t.summonsTurns = v;
            break;
        case 21:
            t.officialRank = v;
            break;
        case 22:
            t.goalFlag[entry % 6] = lo;
            break;
        case 23:
            unterminated(t.familyName, lo, hi);
            break;
        case 24:
            unterminated(t.givenName, lo, hi);
            break;
        case 25:
            t.courtEnemy = lo;
            break;
        case 26:
            t.recognised = lo;
            break;
        case 27:
            t.homeCountry = s16(v);
            break;
        case 28:
            t.goalRank[entry % 6][entry / 6 % 4] = s16(v);
            break;
        case 29:
            t.restFlag = lo;
            break;
        case 30:
            t.heikePrestigeSnapshot = v;
            break;
        default:
            t.capitalTurns = s16(v);
            break;
        }
        game.setTouryouDataByIndex(i, t);
    } else if (what < 38 && provinces > 0) {
        const int i = record % provinces;
        CountryData c = game.getCountryDataByIndex(i);
        const int v = valueFor(lo, hi, c.countryNo, provinces);
        switch (what) {
        case 32:
            c.fiefTouryou = s16(v);
            break;
        case 33:
            c.homeTouryou = s16(v);
            break;
        case 34:
            unterminated(c.name, lo, hi);
            break;
        case 35:
            c.bushidanSlot[entry % 10].bushidanNo = s16(v);
            break;
        case 36:
            c.bushidanSlot[entry % 10].share = s16(v);
            break;
        default:
            c.neighbor[entry % 7].countryNo = s16(v);
            break;
        }
        game.setCountryDataByIndex(i, c);
    } else {
        const int v = valueFor(lo, hi, 0, houses);
        switch (what - 38) {
        case 0:
            gameState.yamashiroHoldTouryou = v;
            break;
        case 1:
            game.setTakamaruTouryouNo(v);
            break;
        case 2:
            game.setTakamaruBushidanNo(v);
            break;
        case 3:
            game.setFuyutsuguTouryouNo(v);
            break;
        default:
            game.setHeikeTouryouNo(v);
            break;
        }
    }
}

// The keys a player may press while the events are told.
constexpr int kKeys[] = {plat::VK_RETURN, plat::VK_ESCAPE, plat::VK_LEFT, plat::VK_F1 + 4, plat::VK_F1 + 5, plat::VK_1};

// One step of the input's script, or, once it is used up, of a player who
// answers: questions "no", notices and conversations by Enter.
void step(testenv::GameHarness& h, Input& in, int& actions)
{
    if (in.empty() || actions >= kActions) {
        h.key(GMessageBox::isOpen() && GMessageBox::kind == MSGBOX_TWO_BUTTONS ? plat::VK_ESCAPE : plat::VK_RETURN);
        h.frames();
        return;
    }
    ++actions;
    const std::uint8_t kind = in.byte();
    const int x = in.byte() * 800 / 256, y = in.byte() * 528 / 256;
    switch (kind % 4) {
    case 0:
        h.click(x, y);
        break;
    case 1:
        h.mouse(x, y);
        h.frames();
        break;
    case 2:
        h.key(kKeys[x % std::size(kKeys)]);
        h.frames();
        break;
    default:
        h.frames(1 + y % 8);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    framestep::keepFuzzerPaths(argc, argv);
    startSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    testenv::GameHarness& h = framestep::harness();
    GGame& game = h.game();
    SaveStaging staged;
    if (!stageSave(startSave(), staged)) std::abort();
    applySave(staged);
    framestep::enterLoadedGame();

    Input in{data, size};
    std::uint32_t seed = 0;
    for (int k = 0; k < 4; ++k) seed = seed << 8 | in.byte();
    plat::randSeed(seed);
    for (int edits = in.byte() % 32; edits > 0 && !in.empty(); --edits) {
        const std::uint8_t what = in.byte() % 43, record = in.byte(), entry = in.byte();
        const std::uint8_t lo = in.byte(), hi = in.byte();
        spoil(game, what, record, entry, lo, hi);
    }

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
