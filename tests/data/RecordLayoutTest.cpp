// Every record field written through the code lands on its bytes, and the
// bytes no rule reads travel unchanged from the file into the tables and out.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace {

// One row of a layout table: setting the field must change the bytes from offset up to offset +
// width, and leave every other byte of the record zero. F builds a row and takes its name from the
// field expression, so a failure message reads like the table.
struct FieldCase {
    const char* name;
    std::size_t offset;
    // In bytes: 1, 2 or 4. F treats 4 apart because its mask is built by shifting 1u by 8 times
    // the width, and a shift by 32 is undefined for a 32-bit value.
    std::size_t width;
    std::function<void(void*)> set; // writes the test value of its width
};

// The four bytes differ and none is zero, so a swapped or shifted byte shows. In the record they
// stand as 71 5E 3C 8A; a two-byte field gets 0x5E71 and a one-byte field 0x71. A flag declared as
// bool would store 1 instead, so the one-byte flags must be integer types for their rows to pass.
constexpr std::uint32_t kValue4 = 0x8A3C5E71u;

// The record after setting one field: exactly that field's bytes, little-endian.
template <typename T> void checkFields(const std::vector<FieldCase>& cases)
{
    for (const FieldCase& fc : cases) {
        // All rows fail on the same ASSERT line, so the trace is what tells which field was wrong.
        SCOPED_TRACE(fc.name);
        T r;
        // Starting each row from zeroed bytes makes every nonzero byte afterwards the setter's
        // work, in reserved ranges too.
        std::memset(&r, 0, sizeof r);
        fc.set(&r);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
        for (std::size_t i = 0; i < sizeof r; ++i) {
            // For offset 46 and width 2, byte 46 must be 0x71 and byte 47 must be 0x5E; bytes 45
            // and 48 must still be 0.
            std::uint8_t want = 0;
            if (i >= fc.offset && i < fc.offset + fc.width)
                want = static_cast<std::uint8_t>(kValue4 >> (8 * (i - fc.offset)));
            // A wrong byte leaves checkFields at once, so the later rows of this table go
            // unchecked, but the calling test goes on to its next table.
            ASSERT_EQ(p[i], want) << "byte " << i;
        }
    }
}

// Field setters: the value is kValue4 cut to the field's width.
#define F(T, expr, off, w)                                                                                             \
    FieldCase                                                                                                          \
    {                                                                                                                  \
#expr, off, w, [](void* v) {                                                                 \
        T& r = *static_cast<T*>(v);                                                                          \
        r.expr = static_cast<std::remove_reference_t<decltype(r.expr)>>(kValue4 & ((w) == 4 ? 0xFFFFFFFFu : (1u << (8 * (w))) - 1)); \
    }                         \
    }

} // namespace

TEST(RecordLayout, CountryData)
{
    // Arrays are checked at both ends, which catches a wrong stride. Seven neighbours of 16 bytes
    // run from 46 to 158, where divideNum starts; twenty call-ups of 16 bytes run from 379 to 699,
    // where callUpOrder starts. A four-byte field at an odd offset needs a packed struct.
    checkFields<CountryData>({
        F(CountryData, countryNo, 0, 2),
        F(CountryData, name[0], 4, 1),
        F(CountryData, name[41], 45, 1),
        F(CountryData, neighbor[0].countryNo, 46, 2),
        F(CountryData, neighbor[6].countryNo, 46 + 96, 2),
        F(CountryData, divideNum, 158, 2),
        F(CountryData, btlBackNo, 162, 2),
        F(CountryData, initFiefTouryou, 170, 2),
        F(CountryData, seaArea, 172, 2),
        F(CountryData, homeTouryou, 208, 2),
        F(CountryData, value210, 210, 2),
        F(CountryData, bushidanSlot[0].bushidanNo, 212, 2),
        F(CountryData, bushidanSlot[0].share, 214, 2),
        F(CountryData, bushidanSlot[9].bushidanNo, 212 + 144, 2),
        F(CountryData, bushidanSlot[9].share, 214 + 144, 2),
        F(CountryData, fiefTouryou, 374, 2),
        F(CountryData, prevFiefTouryou, 376, 2),
        F(CountryData, value378, 378, 1),
        F(CountryData, callUp[0].done, 379, 1),
        F(CountryData, callUp[0].turns, 380, 4),
        F(CountryData, callUp[19].done, 379 + 304, 1),
        F(CountryData, callUp[19].turns, 380 + 304, 4),
        F(CountryData, callUpOrder, 699, 4),
        F(CountryData, reserved703[41], 744, 1),
    });
    // The file record has the layout of the first 208 bytes of CountryData, so these offsets must
    // agree with the table above. Moving a field in one struct means moving it in the other.
    checkFields<CountryFileData>({
        F(CountryFileData, countryNo, 0, 2),
        F(CountryFileData, neighbor[6].countryNo, 142, 2),
        F(CountryFileData, divideNum, 158, 2),
        F(CountryFileData, seaArea, 172, 2),
        F(CountryFileData, reserved174[33], 207, 1),
    });
}

TEST(RecordLayout, CountryPictAndHopNode)
{
    // The three offset pairs start 6 bytes apart, at 20, 26 and 32, though each pair fills only 4
    // bytes.
    checkFields<CountryPictData>({
        F(CountryPictData, countryNo, 0, 2),
        F(CountryPictData, zoomPos[0], 2, 2),
        F(CountryPictData, zoomPos[2], 6, 2),
        F(CountryPictData, widePos[0], 8, 2),
        F(CountryPictData, widePos[2], 12, 2),
        F(CountryPictData, hqPos[0], 14, 2),
        F(CountryPictData, hqPos[2], 18, 2),
        F(CountryPictData, markOfs[0], 20, 2),
        F(CountryPictData, markOfs[1], 22, 2),
        F(CountryPictData, shareOfs[0], 26, 2),
        F(CountryPictData, shareOfs[1], 28, 2),
        F(CountryPictData, lordOfs[0], 32, 2),
        F(CountryPictData, lordOfs[1], 34, 2),
        F(CountryPictData, reserved36[11], 47, 1),
    });
    checkFields<HopNodeData>({
        F(HopNodeData, countryNo, 0, 2),
        F(HopNodeData, fiefTouryou, 2, 2),
        F(HopNodeData, hopNum, 4, 2),
        F(HopNodeData, notStart, 6, 2),
    });
}

TEST(RecordLayout, BushidanData)
{
    // The two names are 11 bytes each and touch: familyName fills 4 to 14 and givenName starts at
    // 15. A family name that fills its field therefore has no terminator before the given name.
    // The run-time part starts at status, byte 144.
    checkFields<BushidanData>({
        F(BushidanData, bushidanNo, 0, 2),
        F(BushidanData, familyName[0], 4, 1),
        F(BushidanData, familyName[10], 14, 1),
        F(BushidanData, givenName[0], 15, 1),
        F(BushidanData, givenName[10], 25, 1),
        F(BushidanData, pictureNo, 26, 2),
        F(BushidanData, initStatus, 28, 2),
        F(BushidanData, homeCountry, 30, 2),
        F(BushidanData, initShare, 32, 2),
        F(BushidanData, initSupport, 36, 2),
        F(BushidanData, birthYear, 38, 2),
        F(BushidanData, lifespan, 44, 2),
        F(BushidanData, appearYear, 46, 2),
        F(BushidanData, appearMonth, 48, 2),
        F(BushidanData, bandPrestige, 52, 2),
        F(BushidanData, grade, 54, 2),
        F(BushidanData, martialPrestige, 56, 2),
        F(BushidanData, leadership, 58, 2),
        F(BushidanData, strategy, 60, 2),
        F(BushidanData, initGoodwill[0], 66, 2),
        F(BushidanData, initGoodwill[19], 104, 2),
        F(BushidanData, fileValue106, 106, 2),
        F(BushidanData, successorBushidanNo, 112, 2),
        F(BushidanData, navy, 114, 2),
        F(BushidanData, noCallUp, 116, 2),
        F(BushidanData, noCommand, 118, 2),
        F(BushidanData, status, 144, 2),
        F(BushidanData, supportTouryou, 146, 2),
        F(BushidanData, share, 148, 2),
        F(BushidanData, goodwill[0], 150, 2),
        F(BushidanData, goodwill[19], 188, 2),
        F(BushidanData, value190, 190, 2),
        F(BushidanData, latent, 192, 1),
        F(BushidanData, latentAux, 193, 1),
        F(BushidanData, reserved194[45], 239, 1),
    });
    // The file record ends at byte 143, just before the run-time status of BushidanData, and
    // shares the offsets up to there.
    checkFields<BushidanFileData>({
        F(BushidanFileData, bushidanNo, 0, 2),
        F(BushidanFileData, initGoodwill[19], 104, 2),
        F(BushidanFileData, noCommand, 118, 2),
        F(BushidanFileData, reserved120[23], 143, 1),
    });
}

TEST(RecordLayout, TouryouData)
{
    // The relation of house n is element n - 1, at 188 + 16 * n. House 20 is relation[19], at 188
    // + 320 = 508, and thinkType follows at 524. goalRank is six rows of four two-byte values, so
    // goalRank[5][3] stands at 100 + 23 * 2 = 146.
    checkFields<TouryouData>({
        F(TouryouData, touryouNo, 0, 2),
        F(TouryouData, familyName[0], 4, 1),
        F(TouryouData, givenName[10], 25, 1),
        F(TouryouData, unlockCount, 26, 2),
        F(TouryouData, initHomeCountry, 30, 2),
        F(TouryouData, initRank, 34, 2),
        F(TouryouData, initPrestige, 38, 2),
        F(TouryouData, initBushidanNo, 48, 2),
        F(TouryouData, initAlly[0], 50, 2),
        F(TouryouData, initAlly[2], 54, 2),
        F(TouryouData, initVassal, 56, 2),
        F(TouryouData, initFriendly[0], 58, 2),
        F(TouryouData, initFriendly[19], 96, 2),
        F(TouryouData, initThinkType, 98, 2),
        F(TouryouData, goalRank[0][0], 100, 2),
        F(TouryouData, goalRank[5][3], 146, 2),
        F(TouryouData, ownBushidanNo, 176, 2),
        F(TouryouData, selectable, 178, 1),
        F(TouryouData, unlocked, 179, 1),
        F(TouryouData, homeCountry, 180, 2),
        F(TouryouData, status, 182, 4),
        F(TouryouData, basePrestige, 190, 4),
        F(TouryouData, tempPrestige, 194, 4),
        F(TouryouData, courtEnemy, 198, 1),
        F(TouryouData, recognised, 199, 1),
        F(TouryouData, courtEnemyCount, 200, 2),
        F(TouryouData, recognitionCount, 202, 2),
        F(TouryouData, relation[0].relation, 204, 2),
        F(TouryouData, relation[0].friendly, 206, 2),
        F(TouryouData, relation[19].relation, 188 + 16 * 20, 2),
        F(TouryouData, relation[19].friendly, 190 + 16 * 20, 2),
        F(TouryouData, thinkType, 524, 4),
        F(TouryouData, officialRank, 528, 4),
        F(TouryouData, pursuitTarget, 532, 4),
        F(TouryouData, pursuitTurns, 536, 4),
        F(TouryouData, summonsTurns, 540, 4),
        F(TouryouData, restFlag, 544, 1),
        F(TouryouData, goalFlag[0], 545, 1),
        F(TouryouData, goalFlag[5], 550, 1),
        F(TouryouData, fallMessage, 551, 1),
        F(TouryouData, capitalCaptureCount, 552, 4),
        F(TouryouData, heikePrestigeSnapshot, 556, 4),
        F(TouryouData, capitalTurns, 560, 2),
        F(TouryouData, reserved562[10], 572, 1),
    });
    // The file part is the first 176 bytes of TouryouData; ownBushidanNo is the first field behind
    // it.
    checkFields<TouryouFileData>({
        F(TouryouFileData, touryouNo, 0, 2),
        F(TouryouFileData, goalRank[5][3], 146, 2),
        F(TouryouFileData, reserved148[27], 175, 1),
    });
}

TEST(RecordLayout, CorpsUnitAndCallUp)
{
    // Call-up entries are 10 bytes, which fixes the stride of the 720-entry array in CorpsData.
    checkFields<CallUpData>({
        F(CallUpData, bushidanNo, 0, 2),
        F(CallUpData, unitNo, 2, 2),
        F(CallUpData, troops, 4, 2),
        F(CallUpData, countryNo, 6, 2),
        F(CallUpData, goodwill, 8, 2),
    });
    checkFields<UnitBushidanData>({
        F(UnitBushidanData, bushidanNo, 0, 4),    F(UnitBushidanData, orgTroops, 4, 4),
        F(UnitBushidanData, callUpCountry, 8, 4), F(UnitBushidanData, unitNo, 12, 4),
        F(UnitBushidanData, baseMorale, 16, 4),   F(UnitBushidanData, morale, 20, 4),
        F(UnitBushidanData, turnMorale, 24, 4),   F(UnitBushidanData, troops, 28, 4),
        F(UnitBushidanData, turnTroops, 32, 4),   F(UnitBushidanData, bandState, 36, 4),
        F(UnitBushidanData, effTroops, 40, 4),    F(UnitBushidanData, ownSlotNo, 44, 4),
        F(UnitBushidanData, oppSlotNo, 48, 4),    F(UnitBushidanData, oppBushidanNo, 52, 4),
        F(UnitBushidanData, troopDamage, 56, 4),  F(UnitBushidanData, moraleDamage, 60, 4),
        F(UnitBushidanData, critical, 64, 1),     F(UnitBushidanData, hitByCritical, 65, 1),
        F(UnitBushidanData, beaterArmy, 66, 2),   F(UnitBushidanData, beaterUnit, 68, 2),
        F(UnitBushidanData, beaterSlot, 70, 2),   F(UnitBushidanData, reserved72[23], 95, 1),
    });
    // Ten band slots of 96 bytes start at 14 and end at 974, where targetSlotNo begins. The last
    // slot's beaterSlot is at 14 + 864 + 70 = 948.
    checkFields<UnitData>({
        F(UnitData, inUse, 0, 1),
        F(UnitData, commander, 1, 4),
        F(UnitData, troopTotal, 5, 4),
        F(UnitData, position, 9, 4),
        F(UnitData, flanked, 13, 1),
        F(UnitData, bandSlot[0].bushidanNo, 14, 4),
        F(UnitData, bandSlot[9].beaterSlot, 14 + 96 * 9 + 70, 2),
        F(UnitData, targetSlotNo, 974, 4),
        F(UnitData, matchKind, 978, 4),
        F(UnitData, shiftDistance, 982, 4),
        F(UnitData, brokenCommander, 986, 4),
        F(UnitData, unitMorale, 990, 4),
        F(UnitData, reserved994[19], 1013, 1),
    });
    // The commander's slot fills 16 to 111 and the units of 1014 bytes follow at 112, so a change
    // of size in UnitBushidanData or UnitData moves everything behind it. The 720 call-ups take
    // 7200 bytes from 7237 and end at 14437, where callUpCount stands.
    checkFields<CorpsData>({
        F(CorpsData, ownerTouryou, 0, 4),
        F(CorpsData, commander, 4, 4),
        F(CorpsData, commanderSlot.bushidanNo, 16, 4),
        F(CorpsData, commanderSlot.morale, 36, 4),
        F(CorpsData, unit[0].inUse, 112, 1),
        F(CorpsData, unit[6].unitMorale, 112 + 1014 * 6 + 990, 4),
        F(CorpsData, callUpCountryNum, 7211, 4),
        F(CorpsData, countryNo, 7215, 4),
        F(CorpsData, targetType, 7219, 4),
        F(CorpsData, targetCorpsNo, 7223, 4),
        F(CorpsData, targetCountryNo, 7227, 4),
        F(CorpsData, moved, 7235, 1),
        F(CorpsData, organised, 7236, 1),
        F(CorpsData, callUp[0].bushidanNo, 7237, 2),
        F(CorpsData, callUp[719].goodwill, 7237 + 7190 + 8, 2),
        F(CorpsData, callUpCount, 14437, 4),
        F(CorpsData, capitalDefence, 14441, 1),
        F(CorpsData, avgMorale, 14442, 4),
        F(CorpsData, effTotal, 14446, 4),
        F(CorpsData, bandNum, 14450, 4),
        F(CorpsData, failed, 14454, 1),
        F(CorpsData, attacker, 14455, 1),
        F(CorpsData, targetLost, 14456, 1),
        F(CorpsData, lastCaptureCountry, 14457, 4),
        F(CorpsData, lastCaptureLoser, 14461, 2),
        F(CorpsData, bushidanNum, 14463, 4),
        F(CorpsData, raiseCountry, 14467, 2),
        F(CorpsData, raiseTargetCountry, 14469, 2),
        F(CorpsData, reserved14471[5], 14476, 1),
    });
}

// A file record full of odd bytes: the table keeps every byte of it except
// the fields the loader sets, and the run-time bytes a save carries stay as
// they are when the save loader hands the records back.
namespace {

// Step 7 is odd, so 256 bytes in a row all differ before the pattern repeats; bytes copied to a
// neighbouring place do not match by chance. Seed 3 gives 3, 10, 17 and so on.
std::vector<std::uint8_t> patterned(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}

// Copies the raw record, so bytes without a named field are compared as well.
template <typename T> std::vector<std::uint8_t> bytesOf(const T& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(p, p + sizeof r);
}

} // namespace

TEST(RecordLayout, ProvinceFileBytesCarriedIntoTheTableAndBack)
{
    auto file = patterned(2 * sizeof(CountryFileData), 3);
    file[0] = 0; // placeholder number 0
    file[1] = 0;
    // The pattern would give this record a negative number, and the loader drops records whose
    // number is out of range. Byte 208 is the first byte of the second 208-byte record.
    file[208] = 5; // a real province, number 5
    file[209] = 0;
    auto pict = patterned(2 * sizeof(CountryPictData), 11);
    pict[0] = 1; // province numbers below 75
    pict[1] = pict[49] = 0;
    pict[48] = 5;

    GCountryTable t(nullptr);
    t.loadCountryFiles(&file, &pict);
    // Both records must be kept, or index 1 below would not be province 5.
    ASSERT_EQ(+t.getCountryNum(), 2);
    CountryData c = t.getCountryData(5);
    const auto b = bytesOf(c);
    // The first 208 bytes are the file's own, so the loader must set its starting values only
    // behind them.
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + 208, file.begin() + 208));
    // The file's initFiefTouryou is the pattern's bytes 89 and 96, which is no house number. The
    // loader still copies it as it stands; references are checked in a later step that this test
    // does not run.
    EXPECT_EQ(+c.fiefTouryou, c.initFiefTouryou);
    EXPECT_EQ(+c.value210, 100);
    EXPECT_EQ(+c.value378, 0);
    EXPECT_EQ(+c.prevFiefTouryou, 0);
    EXPECT_EQ(+t.getCountryPictDataByIndex(1).countryNo, pict[48]);
    EXPECT_EQ(bytesOf(t.getCountryPictDataByIndex(1)), std::vector<std::uint8_t>(pict.begin() + 48, pict.end()));

    // Run-time bytes set by play (call-up counters, trailing bytes) survive
    // being handed back as a whole table, as the save loader does.
    auto runTime = patterned(sizeof(CountryData) - 208, 99);
    // Overwrites all 537 bytes behind the file part, including the values the loader has just set.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&c) + 208, runTime.data(), runTime.size());
    // The placeholder goes back in front so that province 5 keeps index 1.
    t.setCountryList({t.getCountryDataByIndex(0), c});
    EXPECT_EQ(bytesOf(t.getCountryDataByIndex(1)), bytesOf(c));
}

TEST(RecordLayout, BandAndHouseFileBytesCarriedIntoTheTables)
{
    GCharacterData chara(nullptr);
    // No number is patched in here: the first two bytes, 1 and 8, read as band 2049, which is a
    // valid band number.
    auto bandFile = patterned(sizeof(BushidanFileData), 1);
    ASSERT_TRUE(chara.loadBushidanFile(bandFile));
    const auto band = bytesOf(chara.getBushidanDataByIndex(0));
    EXPECT_TRUE(std::equal(band.begin(), band.begin() + 144, bandFile.begin()));
    // The file record ends at 144, so nothing can fill these reserved bytes and they must start at
    // zero. Bytes 144 to 193 are left out because they hold run-time fields.
    EXPECT_TRUE(std::all_of(band.begin() + 194, band.end(), [](std::uint8_t v) { return v == 0; }));

    auto houseFile = patterned(sizeof(TouryouFileData), 2);
    // The pattern would read as house 2306, and house numbers end at 20.
    houseFile[0] = 7; // house 7
    houseFile[1] = 0;
    ASSERT_TRUE(chara.loadTouryouFile(houseFile, nullptr));
    const auto house = bytesOf(chara.getTouryouDataByIndex(0));
    EXPECT_TRUE(std::equal(house.begin(), house.begin() + 176, houseFile.begin()));
}
