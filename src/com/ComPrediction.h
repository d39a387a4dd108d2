#pragma once
// The call-up predictions the computer houses rank provinces by: an exchange
// sort, best first, whose comparisons each take two predictions (the one at i,
// then the one at j). Every prediction draws from the shared generator, so the
// order of the calls fixes the draws that follow; no other sort may stand in.
#include <cstddef>
#include <utility>
#include <vector>

#include "data/CountryData.h"

// The game's own exchange sort, descending: for i from the first entry to the
// second-to-last, for j after it, entries i and j swap when j's key is the
// greater. key(entry, i) is asked for i's entry, then for j's, both with the
// outer position i. Equal keys are left as this order leaves them.
template <class T, class Key> void exchangeSortDescending(std::vector<T>& list, Key key)
{
    const std::size_t n = list.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const auto at = key(list[i], i);
            const auto later = key(list[j], i);
            if (at < later) std::swap(list[i], list[j]);
        }
}

// Sorts list in place in descending order of the predicted troops of bossNo;
// equal predictions keep their order.
void sortByPrediction(int bossNo, std::vector<CountryData>& list);
// How many of n sorted provinces a count term of param1 takes:
// min(n, param1 + 2), none for a term below -2.
int predictionTakeCount(int n, int param1);
