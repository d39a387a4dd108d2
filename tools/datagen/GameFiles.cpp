/*
 * Reads game files through one callable type, whether they lie on disk or in a map, and builds the
 * paths that name them.
 */
#include "GameFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace datagen {

std::optional<Bytes> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return b;
}

FileSource folderSource(const std::string& dir)
{
    return [dir](const std::string& path) { return readFile(dir + "/" + path); };
}

// The returned source holds a reference to files, so the map must outlive it. Each successful read
// hands out a copy of the bytes.
FileSource memorySource(const FileSet& files)
{
    return [&files](const std::string& path) -> std::optional<Bytes> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

std::string scenarioFile(int scenarioNo, const char* kind)
{
    char name[64];
    // Scenario 3 with kind "Country" gives DAT/SCEN_03/Country_03.dat; snprintf cuts a longer name
    // at 63 characters.
    std::snprintf(name, sizeof name, "DAT/SCEN_%02d/%s_%02d.dat", scenarioNo, kind, scenarioNo);
    return name;
}

namespace {

// A scenario's file whose name carries the scenario number twice.
std::string scenarioFile2(const char* format, int scenarioNo)
{
    char name[64];
    // The number is passed twice, so format needs exactly two int conversions: scenario 2 gives
    // TalkMessData0102.dat.
    std::snprintf(name, sizeof name, format, scenarioNo, scenarioNo);
    return name;
}

} // namespace

std::string talkFile(int scenarioNo) { return scenarioFile2("DAT/SCEN_%02d/TalkMessData01%02d.dat", scenarioNo); }

std::string acceptMessFile(int scenarioNo) { return scenarioFile2("DAT/SCEN_%02d/AcceptMess%02d.dat", scenarioNo); }

std::string eventMessFile(int scenarioNo) { return scenarioFile2("DAT/SCEN_%02d/EventMess01%02d.dat", scenarioNo); }

std::string eventVariableFile(int scenarioNo)
{
    return scenarioFile2("DAT/SCEN_%02d/EventVariable01%02d.dat", scenarioNo);
}

std::string eventFlagFile(int scenarioNo) { return scenarioFile2("DAT/SCEN_%02d/EventFlag01%02d.dat", scenarioNo); }

} // namespace datagen
