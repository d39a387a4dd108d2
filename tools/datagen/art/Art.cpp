/*
 * Runs the art generation as one chain: the sources are read, the map geometry is built from them,
 * the output folders are made, the fonts are opened, and then one writer after another adds its
 * files. The first step to return false ends the run with its message in error, and files written
 * by earlier steps stay on disk.
 */
#include "Art.h"

#include "ArtSources.h"
#include "BattleArt.h"
#include "CardArt.h"
#include "ChronicleArt.h"
#include "Image.h"
#include "ListArt.h"
#include "MapArt.h"
#include "MapGeometry.h"
#include "RaiseArt.h"
#include "SaveArt.h"
#include "Sound.h"
#include "TalkArt.h"
#include "UiArt.h"

#include <filesystem>

namespace art {

namespace {

bool makeFolders(const std::string& outDir, const std::vector<int>& scenarioNos, std::string& error)
{
    // create_directories also makes missing parents, so MAP needs no entry of its own, and a
    // folder that already exists is no error.
    std::vector<std::string> folders = {"GRP",      "GRP/GFace", "GRP/LName", "MAP/ZOOM",
                                        "MAP/WIDE", "MAP/HQ",    "SOUND",     "DAT"};
    folders.emplace_back("GRP/TChar");
    folders.emplace_back("GRP/PCName");
    for (int s : scenarioNos) {
        char name[32];
        // Scenario 3 gives DAT/SCEN_03.
        std::snprintf(name, sizeof name, "DAT/SCEN_%02d", s);
        folders.emplace_back(name);
    }
    for (const auto& f : folders) {
        std::error_code ec;
        std::filesystem::create_directories(outDir + "/" + f, ec);
        if (ec) {
            error = "cannot create " + outDir + "/" + f + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

bool generateArt(const std::string& dataSrcDir, const std::string& outDir, const std::vector<int>& scenarioNos,
                 std::string& error, std::string& notes)
{
    ArtSources src;
    if (!readArtSources(dataSrcDir, src, error)) return false;
    MapGeometry geo;
    if (!geo.build(src.provinces, src.sites, error)) return false;
    // Cleared only here, so a failure in the sources or the geometry leaves the caller's notes as
    // they were.
    notes.clear();
    for (const auto& m : geo.mismatches()) notes += "neighbours across water (drawn as a sea lane): " + m + "\n";
    if (!makeFolders(outDir, scenarioNos, error)) return false;
    // Comes before the writers because pictures such as the battle name plates draw text.
    if (!openFonts(error)) return false;
    if (!writeMap(geo, scenarioNos, outDir, error)) return false;
    if (!writeUi(src, outDir, error)) return false;
    if (!writeLists(outDir, error)) return false;
    if (!writeSaveArt(outDir, error)) return false;
    if (!writeMainScene(outDir, error)) return false;
    if (!writeRaise(outDir, error)) return false;
    if (!writePeople(src, outDir, error, notes)) return false;
    if (!writeTalk(src, outDir, error)) return false;
    if (!writeChronicle(src, outDir, error)) return false;
    if (!writeSounds(outDir, error)) return false;
    if (!writeCards(outDir, error)) return false;
    if (!writeBattle(src, outDir, error)) return false;
    return true;
}

bool generateArt(const std::string& dataSrcDir, const std::string& outDir, const std::vector<int>& scenarioNos,
                 std::string& error)
{
    // For callers without interest in the notes, which are dropped here.
    std::string notes;
    return generateArt(dataSrcDir, outDir, scenarioNos, error, notes);
}

} // namespace art
