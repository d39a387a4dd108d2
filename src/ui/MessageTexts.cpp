// The message-variable slots of scenario texts and their expansion.
#include "app/GSceneBase.h"

#include "platform/Cp932.h"
#include "platform/SjLiteral.h"

#include <algorithm>
#include <cstring>

namespace {

// Setting a slot with empty text and leaving it unset both expand to nothing, so clearing every
// byte to zero is a full reset.
struct MessVarData {
    std::uint8_t used;
    char text[GSceneBase::kMessVarSize]; // not terminated when all 20 bytes are used
};

// Process-wide and indexed by kind, in the same order as messVarName: one kind number addresses
// both a slot and its name.
MessVarData messVar[GSceneBase::kMessVarNum];

// What stands between "@v" and "#" for each kind.
const char* const messVarName[GSceneBase::kMessVarNum] = {
    "",
    "武士氏名"_sj,
    "武士氏のみ"_sj,
    "武士名のみ"_sj,
    "武士所属国名"_sj,
    "支持棟梁氏名"_sj,
    "本人棟梁氏名"_sj,
    "本人棟梁氏のみ"_sj,
    "本人棟梁名のみ"_sj,
    "相手棟梁氏名"_sj,
    "相手棟梁氏のみ"_sj,
    "相手棟梁名のみ"_sj,
    "自棟梁氏名"_sj,
    "自棟梁氏のみ"_sj,
    "自棟梁名のみ"_sj,
    "自棟梁開始国"_sj,
    "最終官位"_sj,
    "終了年"_sj,
    "終了５年後"_sj,
};

// The kanji digits 0..9 (and ten, which numbers never use).
const char* const kanjiDigit[11] = {
    "〇"_sj, "一"_sj, "二"_sj, "三"_sj, "四"_sj, "五"_sj, "六"_sj, "七"_sj, "八"_sj, "九"_sj, "十"_sj,
};
// A full-width blank takes two bytes like a kanji digit, so a padded number keeps its byte length.
const char* const kanjiSpace = "　"_sj;

// Bytes of s before its terminator, reading at most maxBytes.
std::size_t boundedLength(const char* s, std::size_t maxBytes)
{
    // A slot filled to its last byte has no terminator, so the search must stop at maxBytes
    // instead of running on as strlen would.
    const void* end = std::memchr(s, 0, maxBytes);
    return end ? static_cast<std::size_t>(static_cast<const char*>(end) - s) : maxBytes;
}

// The longest prefix of text of at most maxBytes that ends on a character
// boundary, walking double-byte characters from the start.
std::size_t cutOnCharBoundary(std::string_view text, std::size_t maxBytes)
{
    std::size_t i = 0;
    const std::size_t end = std::min(text.size(), maxBytes);
    while (i < end) {
        std::size_t w = plat::isSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1;
        // A double-byte character that would straddle the limit is left out whole: one ASCII byte
        // and ten kanji (21 bytes) cut at 20 give 19.
        if (i + w > end) break;
        i += w;
    }
    return i;
}

// Position of the next "@v" at or after from, seen as characters: the trail
// byte of a double-byte character is never an "@".
std::size_t findPlaceholder(std::string_view text, std::size_t from)
{
    // The start position must be the first byte of a character, otherwise the walk reads trail
    // bytes as lead bytes from there on.
    std::size_t i = from;
    while (i + 1 < text.size()) {
        if (text[i] == '@' && text[i + 1] == 'v') return i;
        // The code of "@" (0x40) is also a valid trail byte, so stepping byte by byte could match
        // inside a kanji.
        i += plat::isSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

int findKindByName(std::string_view name)
{
    for (int k = 0; k < GSceneBase::kMessVarNum; ++k)
        if (name == messVarName[k]) return k;
    // Kind 0 is a valid index, so an unknown name needs a value outside the table.
    return -1;
}

} // namespace

// Writes the last digits places of value, highest first, and returns the byte count without the
// terminator. With four digits, 57 becomes 〇〇五七, or two blanks and 五七 when spacePad is set. Places
// above the requested width are dropped: 1234 with two digits gives 三四. The destination needs two
// bytes for each place plus one, so nine for four digits.
int GSceneBase::makeKanjiNumStr(int value, int digits, char* dest, bool spacePad)
{
    const int v = std::clamp(value, 0, 9999);
    std::string out;
    bool started = false;
    if (digits >= 4) {
        const int d = v / 1000;
        if (d > 0) {
            out += kanjiDigit[d];
            started = true;
        } else if (!spacePad) {
            out += kanjiDigit[0];
            started = true;
        } else {
            out += kanjiSpace;
        }
    }
    if (digits >= 3) {
        const int d = (v % 1000) / 100;
        if (d > 0) {
            out += kanjiDigit[d];
            started = true;
        } else if (!spacePad) {
            out += kanjiDigit[0];
            started = true;
        } else {
            // Once a higher digit has been written, a zero is part of the number and not padding:
            // 1056 gives 一〇五六, without a gap.
            out += started ? kanjiDigit[0] : kanjiSpace;
        }
    }
    if (digits >= 2) {
        const int d = (v % 100) / 10;
        if (d > 0)
            out += kanjiDigit[d];
        else if (!spacePad || started)
            out += kanjiDigit[0];
        else
            out += kanjiSpace;
    }
    // The units are written even when zero, so a padded 0 still shows one digit.
    out += kanjiDigit[v % 10];
    std::memcpy(dest, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

void GSceneBase::clearMessVar() { std::memset(messVar, 0, sizeof messVar); }

void GSceneBase::setMessVar(int kind, const char* text)
{
    // A kind outside the table is ignored and changes no slot.
    if (kind < 0 || kind >= kMessVarNum) return;
    MessVarData& slot = messVar[kind];
    slot.used = 1;
    // Without this, a shorter text would leave the tail of the previous one behind it.
    std::memset(slot.text, 0, sizeof slot.text);
    // Null text still marks the slot as used, with empty content.
    if (!text) return;
    std::string_view src(text, boundedLength(text, kMessVarSize));
    // The bounded read above may end in the middle of a kanji; this drops the half character.
    std::size_t n = cutOnCharBoundary(src, kMessVarSize);
    std::memcpy(slot.text, src.data(), n);
}

// Finds the kind of the n-th known placeholder, counting from 1. Unknown names are skipped without
// being counted. For a text with 終了年 and then 最終官位, n = 1 gives 17, n = 2 gives 16 and n = 3 gives
// 0.
int GSceneBase::getMessVarKind(std::string_view text, int n)
{
    int count = 0;
    std::size_t pos = 0;
    while ((pos = findPlaceholder(text, pos)) != std::string_view::npos) {
        const std::size_t nameStart = pos + 2;
        // A plain byte search is enough here, since "#" (0x23) lies below the range of trail
        // bytes.
        const std::size_t hash = text.find('#', nameStart);
        if (hash == std::string_view::npos) break;
        const int kind = findKindByName(text.substr(nameStart, hash - nameStart));
        if (kind >= 0 && ++count == n) return kind;
        pos = hash + 1;
    }
    return 0;
}

// The text must not be a view into out, which is emptied before the text is read. Inserted slot
// texts are not scanned again, so a placeholder inside one stays as it is.
void GSceneBase::expandMessVar(std::string_view text, std::string& out)
{
    out.clear();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = findPlaceholder(text, pos);
        if (at == std::string_view::npos) break;
        out.append(text.substr(pos, at - pos));
        const std::size_t nameStart = at + 2;
        const std::size_t hash = text.find('#', nameStart);
        if (hash == std::string_view::npos) return; // unterminated: the rest is dropped
        const std::string_view name = text.substr(nameStart, hash - nameStart);
        for (int k = 0; k < kMessVarNum; ++k) {
            // A placeholder with an unknown name or an unset slot matches nothing here and
            // vanishes from the output.
            if (messVar[k].used && name == messVarName[k]) {
                out.append(messVar[k].text, boundedLength(messVar[k].text, kMessVarSize));
                break;
            }
        }
        pos = hash + 1;
    }
    out.append(text.substr(pos));
}

// Expands the buffer in place and returns true when the result had to be cut. The limit counts the
// terminator, so a limit of 10 keeps at most 9 bytes of text.
bool GSceneBase::replaceMessVar(char* buffer, std::size_t bufferSize, std::size_t limit)
{
    if (!buffer || bufferSize == 0) return false;
    limit = std::min(limit, bufferSize);
    std::string expanded;
    // The result goes to a separate string because the source view still points into the buffer
    // while it is being expanded.
    expandMessVar(std::string_view(buffer, boundedLength(buffer, bufferSize)), expanded);
    if (expanded.size() < limit) {
        std::memcpy(buffer, expanded.c_str(), expanded.size() + 1);
        return false;
    }
    if (limit == 0) return true; // nothing fits, not even the terminator
    const std::size_t n = cutOnCharBoundary(expanded, limit - 1);
    std::memcpy(buffer, expanded.data(), n);
    buffer[n] = '\0';
    return true;
}
