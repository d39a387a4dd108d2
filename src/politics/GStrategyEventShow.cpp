// The turn events' dialogue: each entry of the queue told, asked where it
// concerns the player, applied, and its consequences shown.
#include "politics/GStrategyEvent.h"

// Nothing to show yet: the phase ends.
int GStrategyEvent::procEventShow(int)
{
    state = 3;
    return 0;
}
std::uint8_t GStrategyEvent::procEventDialogue() { return 0; }
void GStrategyEvent::drawDialogue() {}
void GStrategyEvent::setEventResult() {}
void GStrategyEvent::setSuccessionOfTakamaru(int) {}
