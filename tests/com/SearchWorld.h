#pragma once
// A small world for the think search: six provinces in a chain (3 is the
// capital, held by house 2), three houses, five bands and two armies, with a
// think object on the root. Think rows are written field by field.
//
//   province  bands (shares of 10)        dominant  fief
//   1         10:h1 8                      1         1
//   2         11:h1 6, 20:h2 4             1         -
//   3 capital 20:h2 5, 10:h1 5             2 (held)  -
//   4         20:h2 7                      2         2
//   5         30:h3 6, 10:h1 3             3         3
//   6         40:neutral 5                 -         -
//
// Army 1: house 2's, standing in 4, aimed at province 2 (band 20, morale 60).
// Army 2: house 1's, standing in 2, aimed at province 4 (band 11, morale 80).
// House 1 (think type 2) is allied with house 3; friendliness 1→2 is 30,
// 1→3 is 70.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/AccessorFixture.h"
#include "data/ComPtnData.h"
#include "data/GameState.h"
#include "platform/SjLiteral.h"

namespace searchworld {

constexpr int kOwn = 1;
constexpr int kCapital = 3;
constexpr int kThinkType = 2;

// One condition: target, house meant, item, comparison code, value.
struct Cond {
    int target = 0, bossNo = 0, item = 0, sign = 0, value = 0;
};

inline ComPtnCondition condition(const Cond& c)
{
    ComPtnCondition w{};
    w.target = static_cast<std::int16_t>(c.target);
    w.targetBossNo = static_cast<std::int16_t>(c.bossNo);
    w.item = static_cast<std::int16_t>(c.item);
    w.compSign = static_cast<std::int16_t>(c.sign);
    w.baseVal = static_cast<std::int16_t>(c.value);
    return w;
}

inline ComPtnData thinkRow(int type, const Cond& major, std::initializer_list<Cond> filters, int command, int p1 = 0,
                           int p2 = 0, int rate = 100, int kind = 1)
{
    ComPtnData r{};
    r.thinkType = static_cast<std::int16_t>(type);
    r.rowKind = static_cast<std::int16_t>(kind);
    r.major = condition(major);
    int i = 0;
    for (const Cond& f : filters) r.filter[i++] = condition(f);
    r.command = static_cast<std::int16_t>(command);
    r.param1 = static_cast<std::int16_t>(p1);
    r.param2 = static_cast<std::int16_t>(p2);
    r.rate = static_cast<std::int16_t>(rate);
    return r;
}

class SearchWorld : public RootWorld {
protected:
    SearchWorld() : think(std::make_unique<GStrategyComThink>(game.get()))
    {
        BushidanData b40 = band(40, "無"_sj, "所属"_sj, 0);
        setBands({band(10, "源"_sj, "一"_sj, 1), band(11, "源"_sj, "二"_sj, 1), band(20, "平"_sj, "一"_sj, 2),
                  band(30, "藤"_sj, "一"_sj, 3), b40});
        std::vector<TouryouData> houses = {house(1), house(2), house(3)};
        for (TouryouData& t : houses) t.thinkType = kThinkType;
        houses[0].relation[2 - 1].friendly = 30;
        houses[0].relation[3 - 1].friendly = 70;
        setHouses(houses);
        game->setTouryouAlly(1, 3);

        std::vector<CountryData> list;
        const char* names[] = {"甲"_sj, "乙"_sj, "丙"_sj, "丁"_sj, "戊"_sj, "己"_sj};
        for (int no = 1; no <= 6; ++no) {
            CountryData c = country(no, names[no - 1]);
            c.divideNum = 10;
            if (no > 1) c.neighbor[0].countryNo = static_cast<std::int16_t>(no - 1);
            if (no < 6) c.neighbor[1].countryNo = static_cast<std::int16_t>(no + 1);
            list.push_back(c);
        }
        auto slot = [&](int no, int i, int bandNo, int share) {
            list[no - 1].bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(bandNo);
            list[no - 1].bushidanSlot[i].share = static_cast<std::int16_t>(share);
        };
        slot(1, 0, 10, 8);
        slot(2, 0, 11, 6);
        slot(2, 1, 20, 4);
        slot(3, 0, 20, 5);
        slot(3, 1, 10, 5);
        slot(4, 0, 20, 7);
        slot(5, 0, 30, 6);
        slot(5, 1, 10, 3);
        slot(6, 0, 40, 5);
        list[0].fiefTouryou = 1;
        list[3].fiefTouryou = 2;
        list[4].fiefTouryou = 3;
        setCountries(list);
        countries->setYamashiroCountryNo(kCapital);
        gameState.yamashiroHoldTouryou = 2;

        chara->setCorpsList({army(2, 4, 2, 20, 60), army(1, 2, 4, 11, 80)});
    }
    ~SearchWorld() override { think.reset(); }

    // An army of one unit with one band, aimed at a province.
    static CorpsData army(int owner, int standing, int target, int bandNo, int morale)
    {
        auto c = zeroRecord<CorpsData>();
        c.ownerTouryou = owner;
        c.countryNo = standing;
        c.targetType = 1;
        c.targetCountryNo = target;
        c.unit[0].commander = bandNo;
        c.unit[0].bandSlot[0].bushidanNo = bandNo;
        c.unit[0].bandSlot[0].morale = morale;
        return c;
    }

    // The numbers on the candidate lists.
    std::vector<int> provinces() const
    {
        std::vector<int> v;
        for (const CountryData& c : think->countryList) v.push_back(c.countryNo);
        return v;
    }
    std::vector<int> houseHeads() const
    {
        std::vector<int> v;
        for (const TouryouData& t : think->touryouList) v.push_back(t.touryouNo);
        return v;
    }
    std::vector<int> armies() const
    {
        std::vector<int> v;
        for (const ComCorpsEntry& e : think->corpsList) v.push_back(e.corpsNo);
        return v;
    }

    std::unique_ptr<GStrategyComThink> think;
};

} // namespace searchworld
