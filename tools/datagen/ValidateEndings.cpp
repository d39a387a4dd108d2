// The rules of a scenario's ending files: the ending conditions and the
// chronicle of every ending they name.
#include "Endings.h"
#include "Sjis.h"
#include "Validate.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/EndMsgData.h"
#include "data/GOfficialRankTable.h"
#include "data/MessData.h"
#include "data/TouryouData.h"
#include "platform/Cp932.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace datagen {

namespace {

// Turns a UTF-8 literal of this source into CP932, the encoding of the names and texts in the data
// files, so that both can be compared byte for byte. A literal that cannot be converted gives an
// empty string.
std::string sj(const char* utf8) { return toCp932(utf8).value_or(""); }

// The whole records of a file (a partial last one is left to the file's own rule).
template <class T> std::vector<T> recordsOf(const std::optional<Bytes>& bytes)
{
    // The division rounds down, so 130 bytes of 64-byte records give two records. An absent file
    // gives an empty vector, which lets callers loop over it without a test of their own.
    std::vector<T> v(bytes ? bytes->size() / sizeof(T) : 0);
    if (!v.empty()) std::memcpy(v.data(), bytes->data(), v.size() * sizeof(T));
    return v;
}

// The text of a char field up to its terminator, read bounded.
template <std::size_t N> std::string fieldText(const char (&f)[N]) { return std::string(f, ::strnlen(f, N)); }

// Counts characters, not bytes: a lead byte takes its trail byte with it, so "源a" is three bytes
// but two characters. A lead byte at the very end still counts as one, because the step past the
// end just stops the loop.
std::size_t charCount(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) i += plat::isSjisLead(static_cast<unsigned char>(s[i])) ? 2 : 1;
    return n;
}

// The inner ++i moves onto the trail byte, and the loop's own ++i then moves on to the next
// character. The size test must stay ahead of the read of s[i], since a lead byte may be the last
// one of the text.
bool wellFormed(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (plat::isSjisLead(static_cast<unsigned char>(s[i])) &&
            (++i >= s.size() || !plat::isSjisTrail(static_cast<unsigned char>(s[i]))))
            return false;
    return true;
}

// A band that may become the player's own band, as the chronicle names it.
struct HeadBand {
    // The number only serves to name the band in a message; the names are what gets measured, and
    // the picture number picks the face file.
    int no = 0;
    std::string family, given; // CP932
    int picture = 0;
};

// Checks one scenario in three steps: readScenario gathers the houses, the possible head bands and
// the longest names, conditions checks the condition file and returns the endings it names, and
// chronicle checks the message file of each. Broken rules go through fail into the caller's list,
// and checking goes on wherever the rest can still be read. The object keeps references to the
// caller's source, picture check and list, so it must not outlive them.
class EndingRules {
public:
    EndingRules(const FileSource& files, int s, bool requireArt,
                const std::function<bool(const std::string&)>& checkPicture, std::vector<Issue>& out)
        : files_(files), s_(s), requireArt_(requireArt), checkPicture_(checkPicture), out_(out)
    {
    }

    void run()
    {
        // Has to come first: conditions looks houses up in houses_, and the text rules measure
        // with heads_ and the longest names. Left empty, these would make valid house numbers fail
        // and large lines go unmeasured.
        readScenario();
        // The endings come as a set, so a chronicle named by several conditions is checked, and
        // its faults are listed, once.
        for (int ending : conditions()) chronicle(ending);
        if (requireArt_)
            for (const char* f : {"GRP/ChronoPicture.kds", "GRP/chronological.kds", "GRP/ChrEnd.kds"}) checkPicture_(f);
    }

private:
    void fail(const std::string& file, int record, const std::string& what, const std::string& field,
              const std::string& message)
    {
        out_.push_back({file, record, what, field, message});
    }

    // The bands that head a house or may come to (their successors, 源 鷹丸), the
    // houses, and the longest province and rank names a text may take.
    void readScenario()
    {
        // A file that is absent gives no records here and raises no issue at this point; the sets
        // built from it just stay empty.
        const auto bands = recordsOf<BushidanFileData>(files_(scenarioFile(s_, "Character")));
        const auto houses = recordsOf<TouryouFileData>(files_(scenarioFile(s_, "Master")));
        const auto countries = recordsOf<CountryFileData>(files_(scenarioFile(s_, "Country")));
        // The rank table is read from scenario 1 whichever scenario is being checked.
        const auto ranks = recordsOf<OfficialRankData>(files_(scenarioFile(1, "OfficialRank")));
        std::set<int> own, heads;
        // Record 0 is skipped in all four tables; the real entries start at index 1.
        for (std::size_t i = 1; i < houses.size(); ++i) {
            own.insert(houses[i].initBushidanNo);
            houses_.insert(houses[i].touryouNo);
        }
        // Successors are looked up against own, not against the growing heads set. That follows
        // one step of succession and keeps the result independent of the order of the band
        // records.
        heads = own;
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            if (own.count(b.bushidanNo) && b.successorBushidanNo > 0) heads.insert(b.successorBushidanNo);
            if (fieldText(b.familyName) == sj("源") && fieldText(b.givenName) == sj("鷹丸")) heads.insert(b.bushidanNo);
        }
        // A second pass is needed because a successor may stand earlier in the file than the band
        // that names it; heads is complete only after the first pass.
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const BushidanFileData b = bands[i];
            if (heads.count(b.bushidanNo))
                heads_.push_back({b.bushidanNo, fieldText(b.familyName), fieldText(b.givenName), b.pictureNo});
        }
        // Length is compared in bytes, and on a tie the first name stays. The same holds for the
        // ranks below.
        for (std::size_t i = 1; i < countries.size(); ++i)
            if (fieldText(countries[i].name).size() > longestProvince_.size())
                longestProvince_ = fieldText(countries[i].name);
        for (std::size_t i = 1; i < ranks.size(); ++i)
            if (fieldText(ranks[i].rankName).size() > longestRank_.size()) longestRank_ = fieldText(ranks[i].rankName);
    }

    // The condition file; the endings it names that have a chronicle.
    std::set<int> conditions()
    {
        std::set<int> endings;
        const std::string file = endingConditionFile(s_);
        const auto bytes = files_(file);
        if (!bytes) {
            fail(file, -1, "", "", "missing");
            return endings;
        }
        // The empty file is refused together with the broken size, which guarantees at least one
        // record for the read of v[0] below.
        if (bytes->size() % sizeof(ResConditionData) != 0 || bytes->empty()) {
            fail(file, -1, "", "", "size " + std::to_string(bytes->size()) + " is not whole 64-byte records");
            return endings;
        }
        const auto v = recordsOf<ResConditionData>(bytes);
        static const ResConditionData zero{};
        if (std::memcmp(&v[0], &zero, sizeof zero) != 0) fail(file, 0, "placeholder", "", "must be all zero");
        if (v.size() < 2) fail(file, -1, "", "", "no condition: the game would never end");
        for (std::size_t i = 1; i < v.size(); ++i) {
            const ResConditionData c = v[i];
            const int idx = static_cast<int>(i);
            const std::string what = "condition " + std::to_string(c.value[0]);
            auto field = [](int k) { return "value[" + std::to_string(k) + "]"; };
            // Bounds are inclusive, and the issue carries both the record index and the value's
            // position, such as value[25].
            auto range = [&](int k, int lo, int hi) {
                if (c.value[k] < lo || c.value[k] > hi)
                    fail(file, idx, what, field(k),
                         std::to_string(c.value[k]) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
            };
            // The description in "what" uses the stored number while the issue's record uses the
            // index, so a mismatch shows both.
            if (c.value[0] != idx) fail(file, idx, what, field(0), "the number must be the record's index");
            if (c.value[1] != 1 && c.value[1] != 2 && c.value[1] != 4)
                fail(file, idx, what, field(1), "subject " + std::to_string(c.value[1]) + " is not 1, 2 or 4");
            for (int k : {3, 5, 7, 9, 11, 13, 15, 17, 23}) range(k, 0, 5);
            for (int k = 18; k <= 21; ++k) range(k, 0, 2);
            // 0 means that no house is named and is let through; another value must be a house
            // number of the Master file.
            if (c.value[24] != 0 && !houses_.count(c.value[24]))
                fail(file, idx, what, field(24), "no house " + std::to_string(c.value[24]));
            range(25, 0, 9999);
            if (c.value[26] <= 0) fail(file, idx, what, field(26), "an ending number is above 0");
            for (int k = 27; k < 32; ++k)
                if (c.value[k] != 0) fail(file, idx, what, field(k), "not read: must be 0");
            // The time limit is kept out of the returned set, so no chronicle file is asked of it.
            // An ending number of 0 or below was reported above and is left out as well.
            if (c.value[26] == kTimeLimitEnding) {
                if (c.value[25] <= 0) fail(file, idx, what, field(25), "the time limit needs its year");
            } else if (c.value[26] > 0) {
                endings.insert(c.value[26]);
            }
        }
        // The size test keeps a file with only its placeholder from being reported again here:
        // value[26] of that record is not 999, and the lack of conditions has already been told.
        if (v.size() >= 2 && v.back().value[26] != kTimeLimitEnding)
            fail(file, static_cast<int>(v.size()) - 1, "", "value[26]",
                 "the last condition must be the time limit (999), or the game may never end");
        return endings;
    }

    // Walks the file as a header followed by counted records, each a fixed part and then as many
    // text bytes as its length says. A record's start is known only from the lengths before it, so
    // a record that does not fit ends the walk, while a fault inside a record lets it go on.
    void chronicle(int ending)
    {
        const std::string file = endMsgFile(s_, ending);
        const auto bytes = files_(file);
        if (!bytes) {
            fail(file, -1, "", "", "missing: the ending conditions name ending " + std::to_string(ending));
            return;
        }
        if (bytes->size() < sizeof(EndMsgFileHeader)) {
            fail(file, -1, "", "", "shorter than its 16-byte header");
            return;
        }
        EndMsgFileHeader head;
        // Copied out instead of read through a cast pointer, since the bytes carry no promise of
        // alignment; the records after texts of odd length need the same.
        std::memcpy(&head, bytes->data(), sizeof head);
        for (std::uint8_t b : head.reserved2)
            if (b) fail(file, -1, "", "header", "bytes 2..15 must be 0");
        // pos never passes the end of the file: each advance follows a test that the bytes are
        // there. The subtractions size() - pos below rely on it, as they are unsigned and would
        // wrap.
        std::size_t pos = sizeof head;
        for (int i = 0; i < head.count; ++i) {
            if (bytes->size() - pos < sizeof(EndMsgData)) {
                fail(file, -1, "", "count",
                     std::to_string(head.count) + " records counted, " + std::to_string(i) + " present");
                return;
            }
            EndMsgData d;
            std::memcpy(&d, bytes->data() + pos, sizeof d);
            pos += sizeof d;
            for (std::uint8_t b : d.reserved4)
                if (b) fail(file, i, "", "reserved4", "bytes 4..7 must be 0");
            // The sign is tested before the cast, because a negative length would turn into a huge
            // unsigned one. A length equal to the bytes left is fine and ends the file exactly.
            if (d.length < 0 || static_cast<std::size_t>(d.length) > bytes->size() - pos) {
                fail(file, i, "", "length", std::to_string(d.length) + " text bytes do not fit the file");
                return;
            }
            const std::string text(reinterpret_cast<const char*>(bytes->data() + pos),
                                   static_cast<std::size_t>(d.length));
            pos += static_cast<std::size_t>(d.length);
            record(file, i, d.kind, text);
        }
        // Reached only when all counted records fitted, so a difference here means surplus bytes,
        // not a short file.
        if (pos != bytes->size()) fail(file, -1, "", "count", "bytes after the last counted record");
    }

    // Applies the rules common to all texts, then those of the kind. The first three checks do not
    // stop the rest, so one text can give several issues, and the scans further down must cope
    // with a malformed one.
    void record(const std::string& file, int i, int kind, const std::string& text)
    {
        const std::string what = "kind " + std::to_string(kind);
        if (text.find('\0') != std::string::npos) fail(file, i, what, "text", "holds a NUL");
        if (text.find('\r') != std::string::npos) fail(file, i, what, "text", "holds a CR (a line break is LF)");
        if (!wellFormed(text)) fail(file, i, what, "text", "splits a double-byte character");
        switch (kind) {
        case END_MSG_BLANK:
        case END_MSG_GAP:
        case END_MSG_NONE:
            if (!text.empty()) fail(file, i, what, "text", "shows nothing: must be empty");
            break;
        case END_MSG_LARGE_TEXT:
        case END_MSG_SMALL_TEXT:
            placeholders(file, i, what, text);
            // Cuts the text at each LF and tests whole lines only: "a\nNULL\nb" is read as lines
            // starting at 0, 2 and 7, and the second fails, while "NULLA" would pass. LF is below
            // the range of trail bytes, so a plain find cannot hit half a character.
            for (std::size_t start = 0;;) {
                const auto lf = text.find('\n', start);
                if (text.substr(start, lf == std::string::npos ? std::string::npos : lf - start) == "NULL")
                    fail(file, i, what, "text", "a line \"NULL\" would be dropped");
                if (lf == std::string::npos) break;
                start = lf + 1;
            }
            if (kind == END_MSG_LARGE_TEXT) largeLines(file, i, what, text);
            break;
        case END_MSG_PICTURE:
        case END_MSG_PICTURE_ALT:
        case END_MSG_PICTURE_NARROW:
            if (text.empty() || text == "NULL" || !chkEndMsgPictureName(text)) {
                fail(file, i, what, "text",
                     "a picture name in GRP/: 1.." + std::to_string(kEndMsgPictureNameMax) +
                         " bytes, no control bytes, no leading separator or \"..\"");
            } else if (requireArt_) {
                // Backslashes become slashes for the lookup, so "A\B" is sought as GRP/A/B.kds.
                // Lead bytes skip their trail byte because 0x5C is also a valid trail byte, as in
                // 表, and changing it there would alter the name.
                std::string path = "GRP/" + text + ".kds";
                for (std::size_t k = 0; k < path.size(); ++k) {
                    if (plat::isSjisLead(static_cast<unsigned char>(path[k])))
                        ++k;
                    else if (path[k] == '\\')
                        path[k] = '/';
                }
                checkPicture_(path);
            }
            break;
        case END_MSG_FACE:
            if (text.empty()) {
                // The player's own face: every band that may be his own band.
                if (requireArt_)
                    for (const auto& h : heads_) checkPicture_(facePicture(h.picture));
            } else if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4) {
                // Digits only and at most four of them: this keeps std::stoi below from throwing
                // and the number within the four places of the file name.
                fail(file, i, what, "text", "empty (the player's own face) or a picture number 0..9999");
            } else if (requireArt_) {
                checkPicture_(facePicture(std::stoi(text)));
            }
            break;
        default:
            fail(file, i, what, "kind", "not a kind of the chronicle (0..8)");
            break;
        }
    }

    // Pads the number to four digits: 12 gives GRP/ChrFc0012.kds.
    static std::string facePicture(int no)
    {
        char name[48];
        std::snprintf(name, sizeof name, "GRP/ChrFc%04d.kds", no);
        return name;
    }

    // Every placeholder "@v<name>#" is closed and names a variable of the chronicle.
    void placeholders(const std::string& file, int i, const std::string& what, const std::string& text)
    {
        // The bound k + 1 < size keeps the look at the next byte inside the text. Stepping by
        // whole characters matters because '@' (0x40) can be a trail byte; '#' cannot, so the
        // search for it may be a plain find.
        for (std::size_t k = 0; k + 1 < text.size();) {
            if (text[k] != '@' || text[k + 1] != 'v') {
                k += plat::isSjisLead(static_cast<unsigned char>(text[k])) ? 2 : 1;
                continue;
            }
            const auto hash = text.find('#', k + 2);
            if (hash == std::string::npos) {
                fail(file, i, what, "text", "a placeholder without its closing #");
                return;
            }
            // The name lies between the two-byte opening and the '#': with k = 0 and a six-byte
            // name, the '#' is at 8 and 8 - 0 - 2 gives 6.
            const std::string name = text.substr(k + 2, hash - k - 2);
            if (!known(name)) fail(file, i, what, "text", "placeholder \"" + name + "\" is not one of the chronicle's");
            k = hash + 1;
        }
    }

    // This list and the cases of expansion go together. A name added only here would count as no
    // characters when large lines are measured.
    static bool known(const std::string& name)
    {
        for (const char* n :
             {"自棟梁氏名", "自棟梁氏のみ", "自棟梁名のみ", "自棟梁開始国", "最終官位", "終了年", "終了５年後"})
            if (name == sj(n)) return true;
        return false;
    }

    // What a placeholder becomes for that band, at its longest for the others.
    std::string expansion(const std::string& name, const HeadBand& band) const
    {
        if (name == sj("自棟梁氏名")) return band.family + band.given;
        if (name == sj("自棟梁氏のみ")) return band.family;
        if (name == sj("自棟梁名のみ")) return band.given;
        if (name == sj("自棟梁開始国")) return longestProvince_;
        if (name == sj("最終官位")) return longestRank_;
        // Both years are measured as the same four characters.
        if (name == sj("終了年") || name == sj("終了５年後")) return sj("一一九〇");
        return {};
    }

    // A large line shows nine characters in its strip: so every line must,
    // whichever band is the player's.
    void largeLines(const std::string& file, int i, const std::string& what, const std::string& text)
    {
        // The whole text is expanded anew for each band, because names differ in length. With
        // "@v自棟梁氏名#の天下" a full name of six characters makes nine and passes, and one of seven
        // makes ten and fails.
        for (const auto& band : heads_) {
            std::string out;
            for (std::size_t k = 0; k < text.size();) {
                if (k + 1 < text.size() && text[k] == '@' && text[k + 1] == 'v') {
                    const auto hash = text.find('#', k + 2);
                    // placeholders has already reported the missing '#'; what was expanded up to
                    // here is still measured.
                    if (hash == std::string::npos) break;
                    out += expansion(text.substr(k + 2, hash - k - 2), band);
                    k = hash + 1;
                    continue;
                }
                // For a lone lead byte at the end, append takes just the byte that is left, and k
                // steps past the end and closes the loop.
                const std::size_t w = plat::isSjisLead(static_cast<unsigned char>(text[k])) ? 2 : 1;
                out.append(text, k, w);
                k += w;
            }
            for (std::size_t start = 0;;) {
                const auto lf = out.find('\n', start);
                const std::string line = out.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
                if (charCount(line) > 9) {
                    fail(file, i, what, "text",
                         std::to_string(charCount(line)) + " characters in a large line for band " +
                             std::to_string(band.no) + "; its strip shows 9");
                    // One issue is enough for a record; without the return, each further band with
                    // a long name would repeat it.
                    return;
                }
                if (lf == std::string::npos) break;
                start = lf + 1;
            }
        }
    }

    const FileSource& files_;
    int s_;
    bool requireArt_;
    // Held by reference, like files_ and out_: the function must live until run returns. Its
    // result is not used in this class.
    const std::function<bool(const std::string&)>& checkPicture_;
    std::vector<Issue>& out_;
    std::vector<HeadBand> heads_;
    std::set<int> houses_;
    std::string longestProvince_, longestRank_;
};

} // namespace

// Adds to out without clearing it, so the issues of several scenarios can gather in one list. The
// rule object lives for this one statement, which keeps its references valid.
void validateEndings(const FileSource& files, int scenarioNo, bool requireArt,
                     const std::function<bool(const std::string&)>& checkPicture, std::vector<Issue>& out)
{
    EndingRules(files, scenarioNo, requireArt, checkPicture, out).run();
}

} // namespace datagen
