#pragma once
// The value columns that the band list and the organisation screen sort by,
// read from either kind of row: 2 morale, 3 troops, 4..7 格, 武威, 統率, 機略
// (any other column reads 機略).
#include <cstdint>

template <class Row> std::int32_t listColumnValue(const Row& r, int column)
{
    switch (column) {
    case 2:
        return r.morale;
    case 3:
        return r.troops;
    case 4:
        return r.grade;
    case 5:
        return r.martialPrestige;
    case 6:
        return r.leadership;
    default:
        return r.strategy;
    }
}
