#pragma once
// The endings of a scenario: its ending conditions (scenNN/endings.tsv, the
// file "DAT/SCEN_nn/resConditionnn.dat") and the chronicle of each ending
// (scenNN/chronicle.tsv, the files "DAT/SCEN_nn/MSG/endMsgDatnn_eee.dat").
#include "GameFiles.h"
#include "Tsv.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct Issue;
struct Origins;
struct Scenario;

// One ending condition: the 32 values of its record (0 the record number,
// 26 the ending file number; the meaning of the others is the ending judge's).
struct EndingCondition {
    TsvRow row;
    std::array<int, 32> fields{};
};

// One record of an ending's chronicle; the text is UTF-8 ("\n" a line break).
struct ChronicleRecord {
    TsvRow row;
    int ending = 0;
    int kind = 0;
    std::string text;
};

// The ending number of the time limit passing without victory (no chronicle).
inline constexpr int kTimeLimitEnding = 999;

// Readers of the scenario folder's two tables (dir is the folder).
void readEndings(const std::string& dir, std::vector<EndingCondition>& out);
void readChronicle(const std::string& dir, std::vector<ChronicleRecord>& out);

std::string endingConditionFile(int scenarioNo);
std::string endMsgFile(int scenarioNo, int ending);

// Writes the scenario's condition file and one chronicle file per ending
// that chronicle.tsv names, noting the source line of every record.
void buildEndingFiles(const Scenario& sc, FileSet& files, Origins& origins);

// The rules of scenario s's ending files, checked on the folder's own
// records (conditions, bands, houses, provinces, ranks). With requireArt the
// pictures the chronicles show are handed to checkPicture, which reports a
// missing or broken one.
void validateEndings(const FileSource& files, int scenarioNo, bool requireArt,
                     const std::function<bool(const std::string&)>& checkPicture, std::vector<Issue>& out);

} // namespace datagen
