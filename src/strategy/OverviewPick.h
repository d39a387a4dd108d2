#pragma once
// Pointing at a province on the overview map of the map dialog.
#include <functional>

// The first province, by placement index from 1, whose overview-map hit mask
// (drawn at the dialog origin (dx, dy) plus its overview place) lies under
// the pointer and that `accept` takes; 0 when none.
int pickOverviewCountry(int dx, int dy, const std::function<bool(int countryNo)>& accept);
