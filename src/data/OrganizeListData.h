#pragma once
// One row of the player's organisation screen: a general who may command or
// a band of the army (its call-up table, or the battlefield's own bands).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct OrganizeListData {
    std::int32_t bushidanNo;
    std::uint8_t generalFlag; // 1 a general: may command, brings no troops
    std::int32_t countryNo;   // province the band came from; 0 for generals
    std::int32_t unitNo;      // unit 1..7 whose slots hold the band, 0 none
    std::int32_t troops;      // 0 for generals
    std::int32_t morale;
    std::int32_t grade;           // 格
    std::int32_t martialPrestige; // 武威
    std::int32_t leadership;      // 統率
    std::int32_t strategy;        // 機略
};
static_assert(sizeof(OrganizeListData) == 37);
static_assert(offsetof(OrganizeListData, generalFlag) == 4);
static_assert(offsetof(OrganizeListData, countryNo) == 5);
static_assert(offsetof(OrganizeListData, unitNo) == 9);
static_assert(offsetof(OrganizeListData, troops) == 13);
static_assert(offsetof(OrganizeListData, morale) == 17);
static_assert(offsetof(OrganizeListData, grade) == 21);
static_assert(offsetof(OrganizeListData, strategy) == 33);

#pragma pack(pop)
