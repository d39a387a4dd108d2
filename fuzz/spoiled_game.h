// Shared by the targets that play on from the started game over spoiled
// tables: the input's reader, the save of the player's first turn every
// input starts from, and the edits that spoil band, house and province
// records, armies and the house numbers the game keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

#include "data/CorpsData.h"
#include "data/SaveFile.h"
#include "frame_step.h"
#include "platform/Random.h"

namespace spoiled {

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
inline const std::vector<std::uint8_t>& startSave()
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
inline int valueFor(std::uint8_t lo, std::uint8_t hi, int self, int count)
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
template <std::size_t N> inline void unterminated(char (&field)[N], std::uint8_t a, std::uint8_t b)
{
    for (std::size_t k = 0; k < N; ++k) field[k] = static_cast<char>(k % 2 ? b : a);
}

inline void spoil(GGame& game, std::uint8_t what, std::uint8_t record, std::uint8_t entry, std::uint8_t lo,
                  std::uint8_t hi)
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
    } else if (what >= 43) {
        // An army's owner or aim; one past the table adds an army of the player's.
        const int armies = game.getCorpsNum(), i = record % (armies + 1);
        if (i == armies) {
            CorpsData fresh{};
            fresh.ownerTouryou = gameState.playerBossNo;
            fresh.countryNo = game.getTouryouData(gameState.playerBossNo).homeCountry;
            game.addCorps(fresh);
        }
        CorpsData c = game.getCorpsDataByIndex(i);
        const int v = valueFor(lo, hi, i + 1, game.getCorpsNum());
        switch (what - 43) {
        case 0:
            c.ownerTouryou = v;
            break;
        case 1:
            c.targetType = v;
            break;
        case 2:
            c.targetCountryNo = v;
            break;
        default:
            c.targetCorpsNo = v;
            break;
        }
        game.setCorpsDataByIndex(i, c);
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

// The edits of spoil(): what 0 .. 42 the tables and the kept numbers,
// 43 .. 46 the armies.
inline constexpr int kTableEdits = 43, kEditKinds = 47;

// One scripted action of the fuzzer's bytes: a click, a move, one of the
// keys, or a few frames. Each frame is run by `frame` (one frame of the
// harness unless given). Gives the frames it ran.
inline int act(testenv::GameHarness& h, std::uint8_t kind, std::uint8_t bx, std::uint8_t by, std::span<const int> keys,
               const std::function<void()>& frame = {})
{
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (frame)
                frame();
            else
                h.frames();
        return n;
    };
    const int x = bx * 800 / 256, y = by * 528 / 256;
    switch (kind % 4) {
    case 0:
        // As GameHarness::click: moved there, the button down, up again.
        h.mouse(x, y);
        run(1);
        h.mouse(x, y, true);
        run(1);
        h.mouse(x, y);
        return run(1) + 2;
    case 1:
        h.mouse(x, y);
        return run(1);
    case 2:
        h.key(keys[static_cast<std::size_t>(x) % keys.size()]);
        return run(1);
    default:
        return run(1 + y % 8);
    }
}

// For LLVMFuzzerInitialize: the fuzzer's paths kept, the start save taken.
inline void initialize(int* argc, char*** argv)
{
    framestep::keepFuzzerPaths(argc, argv);
    startSave();
}

// The started game's save applied, the loaded game entered, the generator
// seeded from the input's first four bytes, then the input's edits (a count
// byte, five bytes each; `what` taken modulo `kinds`) made.
inline void startSpoiled(Input& in, int kinds)
{
    GGame& game = framestep::harness().game();
    SaveStaging staged;
    if (!stageSave(startSave(), staged)) std::abort();
    applySave(staged);
    framestep::enterLoadedGame();
    std::uint32_t seed = 0;
    for (int k = 0; k < 4; ++k) seed = seed << 8 | in.byte();
    plat::randSeed(seed);
    for (int edits = in.byte() % 32; edits > 0 && !in.empty(); --edits) {
        const std::uint8_t what = in.byte() % kinds, record = in.byte(), entry = in.byte();
        const std::uint8_t lo = in.byte(), hi = in.byte();
        spoil(game, what, record, entry, lo, hi);
    }
}

} // namespace spoiled
