#pragma once
// The call-up predictions the computer houses rank provinces by: an exchange
// sort, best first, whose comparisons each take two predictions (the one at i,
// then the one at j). Every prediction draws from the shared generator, so the
// order of the calls fixes the draws that follow; no other sort may stand in.
#include <vector>

#include "data/CountryData.h"

// Sorts list in place in descending order of the predicted troops of bossNo;
// equal predictions keep their order.
void sortByPrediction(int bossNo, std::vector<CountryData>& list);
// How many of n sorted provinces a count term of param1 takes:
// min(n, param1 + 2), none for a term below -2.
int predictionTakeCount(int n, int param1);
