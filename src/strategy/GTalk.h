#pragma once
// The conversation service: the scenario's conversation table and the two
// talk windows. A caller finds a record by kind, speakers and variant, starts
// it, steps (calc) and draws it every frame until the over flag is set, and
// then closes it; records chain to further records, so one start plays a
// whole exchange. Each window draws in scene blocks of its own, so a caller
// ends its sprite batch and scene before draw and begins them again after.
#include <cstdint>
#include <vector>

#include "app/GSceneBase.h"
#include "data/TalkMessData.h"
#include "platform/MemoryAccount.h"

class GSprite;
class GTalkWindow;

class GTalk : public GSceneBase {
public:
    static constexpr int kBoxPictureNum = 2;
    static constexpr int kEffectPictureNum = 6;

    explicit GTalk(GGame* game);
    ~GTalk() override;

    // The eight pictures (created or reloaded), both windows, an empty table.
    void init();
    // Deletes both windows and the eight pictures and empties the table.
    void releaseImages();
    // The scenario's conversation file: placeholder record 0, then the file's
    // records. False (keeping the records read) when it cannot be read whole.
    bool loadTalkMessData(const char* path);
    // Replaces the table, placeholder included (the save reader).
    bool setTalkMessList(std::vector<TalkMessData> list);
    // Index of the record to play; 0 when there is none.
    int findTalkMess(int key1, int key2, int kind, int variant);
    void startTalk(int index, int key1, int key2);
    // One frame; the over flag at the end of it.
    bool calc();
    void draw();
    void setLayout();
    // Back to idle: both windows emptied, over and closing cleared.
    void closeTalk();
    // Bytes the conversation table holds.
    std::int64_t heldBytes() const { return plat::vectorBytes(talkMessList); }

    GTalkWindow* leftWindow = nullptr;
    GTalkWindow* rightWindow = nullptr;
    std::vector<TalkMessData> talkMessList;
    std::int32_t currentIndex = 0;
    std::int32_t firstKey = 0, secondKey = 0;
    bool over = false;
    bool closing = false;
    // TalkLWin, TalkRWin; then the effects L01..L03, R01..R03.
    GSprite* boxPictures[kBoxPictureNum] = {};
    GSprite* effectPictures[kEffectPictureNum] = {};
    // Records started by chaining since the caller's start: a chain that loops
    // over several records is closed once it has run past every record.
    std::int32_t chainCount = 0;

private:
    // Starts a record without touching the chain count; false when refused.
    bool startRecord(int index, int key1, int key2);
    void startClosing();
    // The box or effect picture a speech's field selects (null outside the list).
    GSprite* pictureByNo(int n) const;
};
