// Two ways a band could come to serve what it must not: a general entering
// the stage for a house that has fallen meanwhile, and a landed general
// standing in one army's unit taken to lead another.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyEvent.h"

namespace {

class ServingOnce : public RootWorld {};

TEST_F(ServingOnce, AGeneralOfAFallenHouseEntersNeutral)
{
    constexpr int kStanding = 1, kFallen = 2;
    TouryouData fallen = house(kFallen);
    fallen.status = 2;
    setHouses({house(kStanding), fallen});
    std::vector<BushidanData> bands;
    for (int support : {kStanding, kFallen, 0}) {
        BushidanData b = band(10 + support, "無"_sj, "領"_sj, support);
        b.status = 0;
        bands.push_back(b);
    }
    setBands(bands);
    GStrategyEvent ev(game.get());
    struct Case {
        int support, after;
    };
    for (const Case c : {Case{kStanding, kStanding}, Case{kFallen, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.support);
        ev.current = EventQueueData{};
        ev.current.type = GStrategyEvent::kGeneAppear;
        ev.current.geneBushidanNo = 10 + c.support;
        ev.setEventResult();
        const BushidanData b = game->getBushidanData(10 + c.support);
        EXPECT_EQ(+b.status, 1);
        EXPECT_EQ(+b.supportTouryou, c.after);
    }
}

TEST_F(ServingOnce, ALandedGeneralInAnotherArmysSlotIsNotTakenToLead)
{
    constexpr int kOwn = 1, kLanded = 20, kLead = 21;
    setHouses({house(kOwn, kLead)});
    BushidanData landed = band(kLanded, "北"_sj, "条"_sj, kOwn, 1);
    landed.latent = 1; // a latent landed band of high goodwill may lead
    landed.goodwill[kOwn - 1] = 90;
    setBands({landed, band(kLead, "源"_sj, "太郎"_sj, kOwn)});
    setCountries({country(1, "伊豆"_sj), country(2, "相模"_sj)});
    auto serving = zeroRecord<CorpsData>();
    serving.ownerTouryou = kOwn;
    serving.countryNo = 1;
    serving.targetType = 1;
    serving.targetCountryNo = 2;
    serving.commander = kLead;
    serving.unit[0].commander = kLead;
    serving.unit[0].bandSlot[0].bushidanNo = kLead;
    serving.unit[0].bandSlot[3].bushidanNo = kLanded;
    chara->setCorpsList({serving});
    GStrategyComThink think(game.get());

    // A new army: neither the leader nor the band in his unit's slot is free.
    auto fresh = zeroRecord<CorpsData>();
    fresh.ownerTouryou = kOwn;
    fresh.countryNo = 2;
    fresh.targetType = 1;
    fresh.targetCountryNo = 1;
    think.makeOrganizeTable(kOwn, &fresh, 0, 0);
    EXPECT_EQ(+think.comGeneralNum, 0);
    EXPECT_EQ(game->getCorpsNum(), 1);

    // Re-organising the army they serve in takes both again.
    CorpsData again = serving;
    think.makeOrganizeTable(kOwn, &again, 1, 0);
    EXPECT_EQ(+think.comGeneralNum, 2);
    EXPECT_EQ(game->getCorpsNum(), 1);
    EXPECT_TRUE(gameState.comOrganizeTable.empty());
}

} // namespace
