// The root's forwarders to the talk service.
#include "app/GGame.h"
#include "strategy/GTalk.h"

// The list arrives by value and is moved on, so a caller that no longer needs its vector can move
// it in and avoid a copy.
bool GGame::setTalkMessList(std::vector<TalkMessData> list) { return talk->setTalkMessList(std::move(list)); }

int GGame::getTalkMessCount() { return static_cast<int>(talk->talkMessList.size()); }

TalkMessData GGame::getTalkMess(int index)
{
    // Tested while index is still signed, since the cast below would turn -1 into a huge position.
    // With three messages, 0 to 2 are valid and 3 gives an empty record.
    if (index < 0 || index >= getTalkMessCount()) return TalkMessData{};
    return talk->talkMessList[static_cast<std::size_t>(index)];
}

bool GGame::calcTalk() { return talk->calc(); }

void GGame::drawTalk() { talk->draw(); }

void GGame::setTalkLayout() { talk->setLayout(); }

int GGame::findTalkMess(int key1, int key2, int kind, int variant)
{
    return talk->findTalkMess(key1, key2, kind, variant);
}

void GGame::startTalk(int index, int key1, int key2) { talk->startTalk(index, key1, key2); }

bool GGame::chkTalkEnd() { return talk->over; }

void GGame::closeTalk() { talk->closeTalk(); }
