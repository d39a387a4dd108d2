/*
 * Plays conversations from a table of records, stepping one record at a time through a left or a
 * right window. findTalkMess picks an index, startTalk resets the chain count, and startRecord
 * copies the record, fills its placeholders and hands the speech to a window. calc steps that
 * window each frame until it reports finished, then either starts the next record with the same
 * two keys or fades both windows out and sets over. Only closeTalk or init clears over, so one of
 * them has to run before another talk.
 */
#include "strategy/GTalk.h"

#include <cstdio>
#include <string_view>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "strategy/GTalkWindow.h"
#include "ui/LoadOrReload.h"
#include "ui/UiContext.h"

namespace {

void talkLog(const char* line)
{
    if (pDebugLog) pDebugLog->write(line);
}

// Reads n bytes unless the file ends or fails first; the bytes read.
std::size_t readFully(plat::File& f, void* dst, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        const long r = f.read(static_cast<char*>(dst) + got, n - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

} // namespace

GTalk::GTalk(GGame* game) : GSceneBase(game) {}

GTalk::~GTalk() { releaseImages(); }

void GTalk::init()
{
    // The text boxes first, then the left effects 1..3, then the right ones.
    loadOrReload(boxPictures[0], "GRP\\TalkLWin.kds");
    loadOrReload(boxPictures[1], "GRP\\TalkRWin.kds");
    char file[64];
    for (int side = 0; side < 2; ++side) {
        for (int i = 1; i <= 3; ++i) {
            std::snprintf(file, sizeof file, side == 0 ? "GRP\\TalkEfectL%02d.kds" : "GRP\\TalkEfectR%02d.kds", i);
            // The left effects take slots 0..2 and the right ones 3..5: side 1 with i = 2 gives 1
            // * 3 + 2 - 1 = 4, which is R02.
            loadOrReload(effectPictures[side * 3 + i - 1], file);
        }
    }
    // The windows live as long as the service: a scene object's destruction
    // empties process-wide tables, so they are made once.
    if (!leftWindow) leftWindow = new GTalkWindow(pGame, 0);
    if (!rightWindow) rightWindow = new GTalkWindow(pGame, 1);
    leftWindow->reset();
    rightWindow->reset();
    talkMessList.clear();
    currentIndex = 0;
    chainCount = 0;
    over = closing = false;
}

void GTalk::releaseImages()
{
    // The windows go before the pictures because their boxPicture and effectPicture point at
    // sprites owned here; a window itself deletes just its portrait.
    delete leftWindow;
    leftWindow = nullptr;
    delete rightWindow;
    rightWindow = nullptr;
    for (GSprite*& p : boxPictures) {
        delete p;
        p = nullptr;
    }
    for (GSprite*& p : effectPictures) {
        delete p;
        p = nullptr;
    }
    talkMessList.clear();
}

bool GTalk::loadTalkMessData(const char* path)
{
    if (!path) return false;
    // From here on a failure loses the old table; a null path leaves it as it was.
    talkMessList.clear();
    plat::File f;
    if (!f.open(path, plat::File::Mode::Read)) return false;
    const std::int64_t size = f.size();
    if (size < 0) return false;
    // The file has no placeholder: index n is the file's n-th record. A
    // trailing partial record is ignored.
    const std::int64_t count = size / static_cast<std::int64_t>(sizeof(TalkMessData));
    // Takes index 0, so that findTalkMess can return 0 for no match and a nextIndex of 0 can end a
    // chain.
    talkMessList.push_back(TalkMessData{});
    for (std::int64_t i = 0; i < count; ++i) {
        TalkMessData rec;
        if (readFully(f, &rec, sizeof rec) != sizeof rec) return false;
        talkMessList.push_back(rec);
    }
    return true;
}

bool GTalk::setTalkMessList(std::vector<TalkMessData> list)
{
    // The list is taken as it comes and no placeholder is added, so its entry 0 can't be found or
    // started.
    talkMessList = std::move(list);
    return true;
}

int GTalk::findTalkMess(int key1, int key2, int kind, int variant)
{
    // The first match in table order wins, so a specific record has to stand before a general one
    // with the same kind and variant.
    for (std::size_t i = 0; i < talkMessList.size(); ++i) {
        const TalkMessData& r = talkMessList[i];
        if (r.exhausted != 0 || r.kind != kind || r.variant != variant) continue;
        const int k1 = r.key1, k2 = r.key2;
        bool keys;
        // A record's key of 0 or less matches any caller's key: a record with keys 5 and 0 fits
        // key1 = 5 with any key2, and one with 0 and 0 fits every pair.
        if (k1 > 0 && k2 > 0)
            keys = key1 == k1 && key2 == k2;
        else if (k1 > 0)
            keys = key1 == k1;
        else if (k2 > 0)
            keys = key2 == k2;
        else
            keys = true;
        if (!keys) continue;
        // The placeholder (kind 0, variant 0) is never a conversation.
        if (i == 0) break;
        return static_cast<int>(i);
    }
    talkLog("★会話データが見つかりませんでした"_sj);
    return 0;
}

void GTalk::startTalk(int index, int key1, int key2)
{
    // Chained records go straight to startRecord, so the count covers one whole exchange. A
    // refused index is reported through over, not to the caller.
    chainCount = 0;
    startRecord(index, key1, key2);
}

GSprite* GTalk::pictureByNo(int n) const
{
    // One numbering over both arrays: 0..1 are the boxes and 2..7 the effects.
    if (n >= 0 && n < kBoxPictureNum) return boxPictures[n];
    if (n >= kBoxPictureNum && n < kBoxPictureNum + kEffectPictureNum) return effectPictures[n - kBoxPictureNum];
    return nullptr;
}

bool GTalk::startRecord(int index, int key1, int key2)
{
    if (index <= 0 || index > static_cast<int>(talkMessList.size()) - 1) {
        over = true;
        talkLog("★イベント番号が不正です。"_sj);
        return false;
    }
    // currentIndex keeps its value until closeTalk or init, so replaying the same record needs one
    // of them first. A record that chains to itself also ends here, at once and without the
    // closing fade.
    if (index == currentIndex) {
        over = true;
        talkLog("★イベント番号が今の番号と同じです。"_sj);
        return false;
    }
    if (!leftWindow || !rightWindow) return false;

    // Works on a copy, since the placeholders are overwritten below and the table's text must stay
    // usable for other speakers.
    TalkMessData rec = talkMessList[static_cast<std::size_t>(index)];
    currentIndex = index;
    firstKey = key1;
    secondKey = key2;
    // The keys keep their order through a chain; speakerOrder alone decides who speaks, so two
    // chained records can alternate between the same pair.
    const int speaker = rec.speakerOrder == 1 ? key1 : key2;
    const int partner = rec.speakerOrder == 1 ? key2 : key1;

    // The copy takes the speaker's face; the table keeps its 0.
    TalkSpeechData& s = rec.speech;
    if (s.faceNo <= 0) {
        const int face =
            speaker == kTalkCourtKey ? kTalkCourtKey : (pGame ? pGame->getBushidanData(speaker).pictureNo : 0);
        s.faceNo = static_cast<std::int16_t>(face);
    }

    // Window 0 speaks on the left; the box and effect numbers count from the
    // window's own pictures (1 is its own box, 1..3 its own side's effects).
    const int v = rec.window;
    GTalkWindow* win = v == 0 ? leftWindow : rightWindow;
    // Box 1 in window 1 gives 1 - 1 + 1 = 1, the right box. With 0 the old pointer stays, but the
    // window draws no box for such a speech.
    if (s.boxNo > 0) win->boxPicture = pictureByNo(s.boxNo - 1 + v);
    if (s.effectNo > 0) {
        const int e = s.effectNo - 1 + 3 * v;
        win->effectPicture = e >= 0 && e < kEffectPictureNum ? effectPictures[e] : nullptr;
    }
    // Must come before setTalkMess, which overwrites faceNo. It is still 0 only if the window has
    // shown no face since its reset or close, so later speeches on that side appear without a
    // fade.
    if (win->faceNo <= 0) win->fadingIn = true;

    // The lines, each with its placeholders filled for the speaker (band A)
    // and the partner (band B).
    GTalkWindow::mendSpeech(s);
    for (char(&l)[kTalkLineSize] : s.line) {
        clearMessVar();
        const std::string_view text(l, plat::sjisBoundedLength(l, kTalkLineSize));
        int n = 1;
        // Placeholders are numbered from 1 and a kind of 0 ends the list, so n is still 1
        // afterwards when the line has none.
        for (int kind; (kind = getMessVarKind(text, n)) != 0; ++n) setMessVarByKind(0, kind, speaker, partner);
        if (n == 1) continue;
        // The replacement has to stay first in this condition: behind the debug test it would be
        // skipped in normal play.
        if (replaceMessVar(l, kTalkLineSize) && pGame && pGame->debugFileOn) {
            const char* warning = "★置換後の文字列がバッファサイズを超えています\n"_sj;
            talkLog(warning);
            plat::showMessageBox(pGame->hwnd, warning, "警告"_sj);
        }
    }
    win->setTalkMess(s);
    return true;
}

void GTalk::startClosing()
{
    closing = true;
    if (leftWindow) leftWindow->fadingOut = true;
    if (rightWindow) rightWindow->fadingOut = true;
}

bool GTalk::calc()
{
    if (!leftWindow || !rightWindow) return over;
    // Runs before the early returns below, so the windows follow a resize even when the talk is
    // over or closing.
    if (uiSizeChanged()) setLayout();
    if (over) return true;
    if (closing) {
        leftWindow->calc();
        rightWindow->calc();
        // Both windows were told to fade, including one that never spoke, so both are stepped and
        // both must be done.
        if (!leftWindow->fadingOut && !rightWindow->fadingOut) {
            over = true;
            closing = false;
        }
        return over;
    }
    // (A table replaced under a running talk no longer holds its record.)
    if (currentIndex <= 0 || currentIndex >= static_cast<int>(talkMessList.size())) return over;

    TalkMessData& rec = talkMessList[static_cast<std::size_t>(currentIndex)];
    GTalkWindow* win = rec.window == 0 ? leftWindow : rightWindow;
    // Only the speaking side is stepped; the other keeps its last speech on screen.
    win->calc();
    if (!win->finished) return over;
    // Counted when the speech finishes, so a talk closed halfway uses up nothing. A count of 2
    // allows two plays, the second setting exhausted, which findTalkMess skips; a count that
    // starts at 0 never runs out.
    if (rec.repeatCount > 0) {
        --rec.repeatCount;
        if (rec.repeatCount <= 0) rec.exhausted = 1;
    }
    const int next = rec.nextIndex;
    if (next == 0) {
        startClosing();
    } else if (++chainCount > static_cast<int>(talkMessList.size()) - 1) {
        talkLog("★会話の連鎖が終わりません。会話を閉じます。"_sj);
        startClosing();
    } else {
        startRecord(next, firstKey, secondKey);
    }
    return over;
}

void GTalk::draw()
{
    if (!leftWindow || !rightWindow) return;
    // Both faces go first because each box reaches across the middle into the other side's
    // portrait area.
    leftWindow->drawFace();
    rightWindow->drawFace();
    leftWindow->drawMessBox();
    rightWindow->drawMessBox();
}

void GTalk::setLayout()
{
    if (leftWindow) leftWindow->setLayout();
    if (rightWindow) rightWindow->setLayout();
}

void GTalk::closeTalk()
{
    // Lets the same record be started again; the table and its used-up repeats are kept.
    currentIndex = 0;
    chainCount = 0;
    over = closing = false;
    if (leftWindow) leftWindow->close();
    if (rightWindow) rightWindow->close();
}
