#pragma once
// The overview map of the map dialog, as the overview windows show it:
// pointing at a province, the frame with the window's caption, and the
// provinces in their house colours.
#include <functional>
#include <initializer_list>

class GButton;

// The first province, by placement index from 1, whose overview-map hit mask
// (drawn at the dialog origin (dx, dy) plus its overview place) lies under
// the pointer and that `accept` takes; 0 when none.
int pickOverviewCountry(int dx, int dy, const std::function<bool(int countryNo)>& accept);
// The dialog origin for this frame; the buttons follow it.
void followDialogOrigin(std::initializer_list<GButton*> buttons);
// The dialog frame at (dx, dy) and the window's caption strip, 400 x 32 from
// (0, captionSrcY) of "GRP\Selectmessage.kds".
void drawOverviewFrame(int dx, int dy, int captionSrcY);
// Every province record by table index in the colour of its house head (the
// capital's holder, else the dominant one; heldOnly leaves out those without
// one), lit where `lit` says for the province and its house head, dimmed
// where `dim` says (when given).
void drawOverviewCountries(int dx, int dy, bool heldOnly, const std::function<bool(int countryNo, int bossNo)>& lit,
                           const std::function<bool(int countryNo, int bossNo)>& dim = {});
