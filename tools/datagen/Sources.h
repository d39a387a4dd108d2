#pragma once
// The readable sources of the free data set (data-src/), read into one model.
// Names stay UTF-8 here; the writer turns them into CP932.
#include "Endings.h"
#include "Think.h"
#include "Tsv.h"

#include <array>
#include <string>
#include <vector>

namespace datagen {

inline constexpr int kProvinceCount = 74; // provinces are numbered 1..74
inline constexpr int kHouseLimit = 15;    // house heads 1..15 (16 is 鷹丸's goodwill column)
inline constexpr int kHouseColumns = 20;  // per-house tables of the records
inline constexpr int kNeighbourMax = 7;
inline constexpr int kSlotMax = 10; // band slots of a province
inline constexpr int kScenarioMax = 7;

struct Province {
    TsvRow row;
    int no = 0;
    std::string name;
    bool sea = false;
    int background = 0;
    double x = 0, y = 0; // longitude and latitude of the centre
    std::vector<int> neighbours;
};

// A province's state at the start of one scenario.
struct CountryStart {
    TsvRow row;
    int province = 0;
    int shares = 0; // divideNum
    int fief = 0;
};

struct Band {
    TsvRow row;
    int no = 0;
    std::string family, given;
    int picture = 0;
    int status = 0;
    int home = 0; // province number, 0 none
    int shares = 0;
    int support = 0;
    int birthYear = 0, lifespan = 0;
    int appearYear = 0, appearMonth = 0;
    int prestige = 0;
    int grade = 0, martial = 0, leadership = 0, strategy = 0;
    std::array<int, kHouseColumns> goodwill{};
    int successor = 0;
    int navy = 0, noCallUp = 0, noCommand = 0;
    int fileValue106 = 0; // a fifth of it: the goodwill lost toward a house that imprisons the emperor
};

struct House {
    TsvRow row;
    int no = 0;
    std::string family, given;
    int ownBand = 0;
    int home = 0;
    int unlock = 0;
    int rank = 0;
    int prestige = 0;
    int think = 0;
    std::vector<int> allies;
    int vassal = 0;
    std::array<int, kHouseColumns> friendly{};
    std::array<std::array<int, 4>, 6> goals{};
};

struct Rank {
    TsvRow row;
    int no = 0;
    std::string name;
    int prestige = 0;
};

// One speech of a conversation (scenNN/talk.tsv): one record of the
// conversation file, numbered from 1 in file order.
struct TalkSpeech {
    TsvRow row;
    std::string id; // the name other speeches' `next` use; empty for none
    int kind = 0, variant = 0;
    int order = 1;  // 1: the first key speaks, 2: the second
    int window = 0; // 0 left, 1 right
    int key1 = 0, key2 = 0;
    int repeat = 0;
    int box = 0, face = 0, expression = 0, effect = 0;
    std::array<std::string, 3> lines; // UTF-8 with message-variable placeholders
    int next = 0;                     // the 1-based position of the next speech, 0 none
};

// One answer of a warrior band to a call-up (scenNN/answers.tsv): one record
// of the answer file, after its placeholder record.
struct Answer {
    TsvRow row;
    int kind = 0;                     // 1 three lines; 2 the first line becomes the band's name
    int band = 0;                     // the band it belongs to; 0 any band
    std::array<std::string, 3> lines; // UTF-8 with message-variable placeholders
};

// One battle event message (scenNN/battlemess.tsv): one record of the
// message file, numbered from 1 in file order (the file has no placeholder
// record: a chain names message m by its position m).
struct BattleMess {
    TsvRow row;
    std::string id; // the name other messages' `next` use; empty for none
    int kind = 0;   // trigger kind; 0 a follow-up that only a chain fires
    int band = 0, band2 = 0;
    int callUpCountry = 0, btlCountry = 0; // province filters, 0 none
    int turn = 0, threshold = 0, percent = 0;
    int once = 0;
    int house = 0;  // touryouFilter
    int morale = 0; // moraleDelta
    int varIndex = 0, varOp = 0, varValue = 0;
    int flagIndex = 0, flagValue = 0;
    bool header = false;              // messNo 2: the band's names in the first line
    int next = 0;                     // the 1-based position of the follow-up, 0 none
    std::array<std::string, 3> lines; // UTF-8 with message-variable placeholders
};

struct Scenario {
    TsvRow row;
    int no = 0;
    int year = 0, month = 0, day = 0;
    std::string title;
    std::string folder;
    std::vector<CountryStart> countries; // in province order
    std::vector<Band> bands;             // in file order
    std::vector<House> houses;           // in file order
    std::vector<TalkSpeech> talk;        // in file order
    std::vector<Answer> answers;         // in file order
    std::vector<BattleMess> battleMess;  // in file order
    std::vector<ThinkRow> think;         // in priority order
    // ---- endings (endings.tsv, chronicle.tsv)
    std::vector<EndingCondition> endings;
    std::vector<ChronicleRecord> chronicle;
};

struct Settings {
    int clientWidth = 800, clientHeight = 528;
    int msgSpeed = 2, bgmVolume = 7, seVolume = 7;
};

struct Sources {
    std::string dir;
    std::vector<Province> provinces; // in file order
    std::vector<Rank> ranks;
    std::vector<Scenario> scenarios; // in list order
    Settings settings;
};

// Reads every table under dir and checks what one table can tell (ranges,
// names, field sizes, duplicates) and the names two tables must agree on;
// throws SourceError naming the line at fault. The rules between records are
// the validator's: the generator runs it on the records these sources make and
// names the line behind each broken rule.
Sources loadSources(const std::string& dir);

// The checks between tables of loadSources alone (house names against their own bands).
void checkSources(const Sources& s);

} // namespace datagen
