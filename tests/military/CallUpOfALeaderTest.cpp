// A commander-in-chief whose unit fell apart and whose call-up entry the
// battle freed still leads his army: a call-up does not ask him again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/AccessorFixture.h"
#include "data/WorldFixture.h"
#include "military/GStrategyRaise.h"
#include "strategy/GStrategyMain.h"

namespace {

// Runs one call-up twice over the same province and band, first with an army that the band's head
// commands, then with no army, so the second round shows that he would otherwise be asked and
// answer. The fixture builds the world once; each round renews only the corps list, the asked
// count and the table.
constexpr int kCaller = 1, kP = 5, kCapital = 9, kLeader = 30;

class CallUpOfALeader : public RootWorld {
protected:
    CallUpOfALeader()
    {
        main = std::make_unique<GStrategyMain>(game.get());
        main->strategyRaise = new GStrategyRaise(game.get());
        game->strategyMain = main.get();
        setHouses({house(kCaller), house(2)});
        BushidanData b = band(kLeader, "家", "名", kCaller, kP);
        b.initShare = 5;
        // Goodwill of 90 or more always answers, so no random seed is needed.
        b.goodwill[kCaller - 1] = 95;
        setBands({b});
        setCountries({makeCountry(kP, 10, {{kLeader, 5}}), makeCountry(kCapital, 10)});
        countries->setYamashiroCountryNo(kCapital);
    }
    // The root outlives main, so its pointer is cleared before main is destroyed.
    ~CallUpOfALeader() override { game->strategyMain = nullptr; }

    std::unique_ptr<GStrategyMain> main;
};

TEST_F(CallUpOfALeader, ACommanderInChiefAloneIsNotAskedAgain)
{
    GStrategyRaise& raise = *main->strategyRaise;
    for (bool leads : {true, false}) {
        SCOPED_TRACE(leads);
        std::vector<CorpsData> armies;
        if (leads) {
            auto army = zeroRecord<CorpsData>();
            army.ownerTouryou = kCaller;
            army.countryNo = kP;
            // Only the commander fields name him; units and call-up entries stay zero, so neither
            // can cause the skip.
            army.commander = kLeader;
            army.commanderSlot.bushidanNo = kLeader;
            armies.push_back(army);
        }
        chara->setCorpsList(armies);
        // calcCallUp adds to this count without resetting it.
        raise.callUpAskedNum = 0;
        std::vector<CallUpData> table(kCorpsCallUpNum, CallUpData{});
        CountryData p = game->getCountryData(kP);
        p.callUpOrder = 1;
        const int n = raise.calcCallUp(kCaller, p, table.data(), 0, kP, 0, true);
        EXPECT_EQ(raise.callUpAskedNum, leads ? 0 : 1);
        EXPECT_EQ(n, leads ? 0 : 1);
        EXPECT_EQ(int(table[0].bushidanNo), leads ? 0 : kLeader);
    }
}

} // namespace
