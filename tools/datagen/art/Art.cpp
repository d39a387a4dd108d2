#include "Art.h"

#include "Image.h"
#include "Sound.h"

#include <filesystem>

namespace art {

namespace {

bool makeFolders(const std::string& outDir, const std::vector<int>& scenarioNos, std::string& error)
{
    std::vector<std::string> folders = {"GRP", "GRP/GFace", "GRP/LName", "MAP", "MAP/ZOOM", "MAP/WIDE", "MAP/HQ", "SOUND", "DAT"};
    for (int s : scenarioNos) {
        char name[32];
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
                 std::string& error)
{
    (void)dataSrcDir;
    if (!makeFolders(outDir, scenarioNos, error)) return false;
    if (!openFonts(error)) return false;
    if (!writeSounds(outDir, error)) return false;
    return true;
}

} // namespace art
