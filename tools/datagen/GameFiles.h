#pragma once
// The files of a game folder, by their path inside it ("DAT/SCEN_01/Country_01.dat").
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace datagen {

using Bytes = std::vector<std::uint8_t>;

// Files built in memory, in path order.
using FileSet = std::map<std::string, Bytes>;

// Reads one file of a game folder; nothing when it is missing.
using FileSource = std::function<std::optional<Bytes>(const std::string& path)>;

FileSource folderSource(const std::string& dir);
FileSource memorySource(const FileSet& files);

// The whole contents of a file; nothing when it cannot be read.
std::optional<Bytes> readFile(const std::string& path);

// The folder names of scenario s ("DAT/SCEN_01/Country_01.dat").
std::string scenarioFile(int scenarioNo, const char* kind);
// The conversation file of scenario s ("DAT/SCEN_01/TalkMessData0101.dat").
std::string talkFile(int scenarioNo);
// The call-up answers of scenario s ("DAT/SCEN_01/AcceptMess01.dat").
std::string acceptMessFile(int scenarioNo);
// The battle event messages, event variables and event flags of scenario s
// ("DAT/SCEN_01/EventMess0101.dat", "EventVariable0101.dat", "EventFlag0101.dat").
std::string eventMessFile(int scenarioNo);
std::string eventVariableFile(int scenarioNo);
std::string eventFlagFile(int scenarioNo);

// Appends the bytes of a record.
template <class T> void appendRecord(Bytes& out, const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    out.insert(out.end(), p, p + sizeof record);
}

} // namespace datagen
