/*
 * Turns the sources into a game folder and replaces the old one only when the new one has passed
 * its checks. The files are first built and validated in memory, then written to a temporary
 * folder beside the target, where the art half adds its own when it is compiled in. That folder is
 * validated again and then swapped in by renaming, unless the target already holds the same
 * content. Failures leave as exceptions, after the temporary folder is cleared away.
 */
#include "Generate.h"

#include "Build.h"
#include "Validate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

#ifdef KADREL_DATAGEN_ART
#include "art/Art.h"
#endif

namespace fs = std::filesystem;

namespace datagen {

bool artLinked()
{
#ifdef KADREL_DATAGEN_ART
    return true;
#else
    return false;
#endif
}

namespace {

// At most this many problems are listed in one refusal.
constexpr std::size_t kListedIssues = 20;

// With origins, each issue is looked up by file, record and field and gets the source row's file
// and line in front; without them, or when no row is found, only the issue's own text is shown.
[[noreturn]] void refuseIssues(const std::vector<Issue>& issues, const Origins* origins)
{
    std::string msg;
    for (std::size_t i = 0; i < issues.size() && i < kListedIssues; ++i) {
        const Issue& is = issues[i];
        std::string where;
        if (origins)
            if (const TsvRow* row = origins->find(is.file, is.record, is.field))
                where = row->file + ":" + std::to_string(row->line) + ": ";
        msg += where + is.text() + "\n";
    }
    // With 23 issues, 20 are listed and the last line says "... and 3 more".
    if (issues.size() > kListedIssues) msg += "... and " + std::to_string(issues.size() - kListedIssues) + " more\n";
    throw SourceError(msg);
}

void writeFiles(const FileSet& files, const std::string& dir)
{
    for (const auto& [path, bytes] : files) {
        const fs::path p = fs::path(dir) / path;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write error that only shows up then is still caught by
        // the test below.
        out.close();
        if (!out) throw SourceError(p.string() + ": cannot be written");
    }
}

// Both folders hold the same names, folders and file bytes.
bool sameFolder(const fs::path& a, const fs::path& b)
{
    auto list = [](const fs::path& dir) {
        std::map<std::string, bool> names; // relative name, is a folder
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
            names[fs::relative(e.path(), dir).generic_string()] = e.is_directory();
        return names;
    };
    // Comparing the names first means every file opened below exists in both folders. A name that
    // is a folder on one side and a file on the other also counts as a difference.
    const auto names = list(a);
    if (names != list(b)) return false;
    for (const auto& [name, folder] : names) {
        if (folder) continue;
        std::ifstream fa(a / name, std::ios::binary), fb(b / name, std::ios::binary);
        if (!std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                        std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>()))
            return false;
    }
    return true;
}

} // namespace

void generateGame(const std::string& srcDir, const std::string& outDir, std::string* notes)
{
    if (notes) notes->clear();
    const Sources sources = loadSources(srcDir);
    Origins origins;
    const FileSet files = buildDataFiles(sources, &origins);
    {
        ValidateOptions o;
        o.requirePlacement = false; // written by the art half, below
        o.requireArt = false;
        // This check runs before anything is written to disk, while origins can still lead from a
        // broken record to its source line.
        auto issues = validateGame(memorySource(files), o);
        if (!issues.empty()) refuseIssues(issues, &origins);
    }

    fs::path out = fs::absolute(outDir).lexically_normal();
    if (out.filename().empty()) out = out.parent_path(); // "game/" names the folder itself
    fs::create_directories(out.parent_path());
    const std::string pid = std::to_string(::getpid());
    fs::path tmp = out, old = out;
    // += extends the last path component without a separator, so "game" becomes "game.new.123"
    // next to the target, not inside it. The process id keeps two generators running at once out
    // of each other's folders.
    tmp += ".new.";
    tmp += pid;
    old += ".old.";
    old += pid;
    fs::remove_all(tmp);
    try {
        fs::create_directories(tmp);
        writeFiles(files, tmp.string());
#ifdef KADREL_DATAGEN_ART
        std::vector<int> scenarioNos;
        for (const auto& sc : sources.scenarios) scenarioNos.push_back(sc.no);
        std::string error, artNotes;
        if (!art::generateArt(srcDir, tmp.string(), scenarioNos, error, artNotes)) throw SourceError(error);
        if (notes) *notes = artNotes;
#endif
        ValidateOptions o;
        // The second check asks for placement and art only when the half that makes them is
        // compiled in.
        o.requirePlacement = o.requireArt = artLinked();
        auto issues = validateGame(folderSource(tmp.string()), o);
        if (!issues.empty()) refuseIssues(issues, nullptr);
        // A folder that holds these files already stays: every build type
        // writes this one folder, and a game or test running in it keeps it.
        std::error_code ec;
        if (fs::is_directory(out) && sameFolder(tmp, out)) {
            fs::remove_all(tmp, ec);
            return;
        }
        // Swap the finished folder in.
        const bool hadOld = fs::exists(out);
        // A rename cannot replace a folder that has content, so the old one is moved aside first
        // and moved back if the second rename fails.
        if (hadOld) fs::rename(out, old);
        fs::rename(tmp, out, ec);
        if (ec) {
            if (hadOld) fs::rename(old, out, ec);
            throw SourceError(out.string() + ": the new folder could not be put in place");
        }
        fs::remove_all(old, ec);
    } catch (...) {
        std::error_code ec;
        // The error_code form keeps a failed cleanup from replacing the exception that is rethrown
        // below.
        fs::remove_all(tmp, ec);
        throw;
    }
}

} // namespace datagen
