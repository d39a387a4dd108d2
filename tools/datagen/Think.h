#pragma once
// The think patterns of a scenario (scenNN/think.tsv, the file
// "DAT/SCEN_nn/ComPtnDatann.dat"): one row a line, in priority order, written
// headerless and without a placeholder row, so that file position p (from 1)
// is the row's number in the think trace.
#include "GameFiles.h"
#include "Tsv.h"
#include "data/ComPtnData.h"

#include <map>
#include <string>
#include <vector>

struct CountryFileData;
struct TouryouFileData;

namespace datagen {

struct Issue;
struct House;

struct ThinkRow {
    TsvRow row;
    ComPtnData data{};
};

std::string comPtnFile(int scenarioNo);

// Reads dir/think.tsv; provinces by name (province names to numbers) or
// number, houses by family name or number.
void readThink(const std::string& dir, const std::map<std::string, int>& provinceNames,
               const std::vector<House>& houses, std::vector<ThinkRow>& out);

Bytes thinkFileBytes(const std::vector<ThinkRow>& rows, std::map<int, const TsvRow*>& origin);

// The rules of scenario s's think file, checked on the folder's own records
// (provinces and houses of the scenario, placeholders first).
void validateThink(const FileSource& files, int scenarioNo, const std::vector<CountryFileData>& countries,
                   const std::vector<TouryouFileData>& houses, std::vector<Issue>& out);

// The map's rule for the think rows' hop counts: every province reaches every
// other within the hop list's 15 hops.
void validateHopDiameter(const std::string& file, const std::vector<CountryFileData>& countries,
                         std::vector<Issue>& out);

} // namespace datagen
