#include "platform/Paths.h"

#include "platform/Cp932.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace plat {
namespace {

// Stand-ins for native folders whose names cannot be written in CP932. They
// use '<' and '>', which no game path contains, so nothing else matches them.
constexpr std::string_view kDocumentsStandIn = "<documents>";
constexpr std::string_view kProgramStandIn = "<program>";
constexpr std::string_view kCurrentStandIn = "<current>";

// A game path built on a folder must still fit the game's 260-byte buffers
// with the names it appends; a longer folder goes through its stand-in too.
constexpr std::size_t kMaxFolderBytes = 160;

// Resolved names of components that were found under another spelling:
// key is the resolved parent folder, a NUL and the folded component.
std::unordered_map<std::string, std::string>& hitCache()
{
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

std::string foldAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool entryExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder `dir` whose name equals `name` ignoring ASCII case
// (UTF-8 continuation bytes are never letters, so they compare exactly).
bool findFolded(const std::string& dir, const std::string& folded, std::string& found)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool hit = false;
    while (dirent* e = readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        if (n.size() == folded.size() && foldAscii(n) == folded) {
            found = e->d_name;
            hit = true;
            break;
        }
    }
    closedir(d);
    return hit;
}

// The current folder, and the name it was entered under.
struct CurrentFolder {
    std::string name;
    dev_t dev = 0;
    ino_t ino = 0;
};

// The current folder's name (empty when it cannot be told). A running
// program's folder cannot be moved or removed on the original platform; here
// a rebuild of the data set swaps the game folder (the old one moved aside
// and removed, the finished one put in its place), which would leave every
// relative path in a folder being emptied and every file opened from then on
// missing. So once the folder entered has been moved aside or removed and
// another one holds its name, the game goes into that one.
std::string currentFolder()
{
    static CurrentFolder entered;
    char buf[PATH_MAX];
    struct stat st {};
    bool named = false, known = false, here = false; // a name; the folder's identity; the folder entered
    auto look = [&] {
        named = getcwd(buf, sizeof buf) != nullptr;
        known = stat(".", &st) == 0;
        here = known && st.st_dev == entered.dev && st.st_ino == entered.ino;
    };
    look();
    if (here && !entered.name.empty() && (!named || entered.name != buf) && chdir(entered.name.c_str()) == 0) look();
    if (!named) return {};
    // Another folder entered is known by the name it has now.
    if (known && !here) entered = {buf, st.st_dev, st.st_ino};
    return buf;
}

// Folds the given native path's components onto the existing entries.
std::string resolveCase(const std::string& path)
{
    std::string out;
    std::string keyBase; // relative paths are cached per current folder
    std::size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        out.push_back('/');
        i = 1;
    } else {
        keyBase = currentFolder() + '/';
    }
    bool missing = false; // once a component is missing, the rest is kept as given
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        std::string parent = out;
        if (!out.empty() && out.back() != '/') out += '/';
        if (comp.empty() || comp == "." || comp == ".." || missing) {
            out += comp;
        } else if (entryExists(out + comp)) {
            out += comp;
        } else {
            std::string key = keyBase + parent + '\0' + foldAscii(comp);
            auto& cache = hitCache();
            auto it = cache.find(key);
            if (it != cache.end() && entryExists(out + it->second)) {
                out += it->second;
            } else {
                if (it != cache.end()) cache.erase(it);
                std::string found;
                if (findFolded(parent, foldAscii(comp), found)) {
                    cache.emplace(std::move(key), found);
                    out += found;
                } else {
                    out += comp;
                    missing = true;
                }
            }
        }
        if (j == path.size()) break;
        i = j + 1;
    }
    return out;
}

std::string homeDir()
{
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

// XDG_DOCUMENTS_DIR of a user-dirs.dirs file: "$HOME/..." or an absolute path,
// in double quotes with backslash escapes. Anything else is not a valid entry.
std::string documentsFromUserDirs(const std::string& home)
{
    std::string file;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/')
        file = std::string(c) + "/user-dirs.dirs";
    else
        file = home + "/.config/user-dirs.dirs";
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return {};
    std::string result;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string_view l = line;
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
        if (l.substr(0, kKey.size()) != kKey) continue;
        l.remove_prefix(kKey.size());
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        if (l.empty() || l.front() != '=') continue;
        l.remove_prefix(1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        if (l.empty() || l.front() != '"') continue;
        l.remove_prefix(1);
        std::string value;
        bool closed = false;
        for (std::size_t k = 0; k < l.size(); ++k) {
            if (l[k] == '\\' && k + 1 < l.size()) {
                value += l[++k];
            } else if (l[k] == '"') {
                closed = true;
                break;
            } else {
                value += l[k];
            }
        }
        if (!closed) continue;
        constexpr std::string_view kHome = "$HOME";
        if (value.compare(0, kHome.size(), kHome) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/'))
            result = home + value.substr(kHome.size());
        else if (!value.empty() && value[0] == '/')
            result = value;
        else
            continue; // relative paths are not valid entries
    }
    std::fclose(f);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

bool isDir(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and its missing parents.
bool makeFolders(const std::string& p)
{
    if (isDir(p)) return true;
    std::size_t slash = p.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(p.substr(0, slash))) return false;
    return mkdir(p.c_str(), 0755) == 0 || (errno == EEXIST && isDir(p));
}

struct NativeFolder {
    bool known = false;
    std::string native;
};

NativeFolder& documentsFolder()
{
    static NativeFolder f;
    return f;
}

// The native documents folder, created when missing; empty on failure.
std::string nativeDocuments()
{
    std::string home = homeDir();
    if (home.empty() || !isDir(home)) return {};
    std::string docs = documentsFromUserDirs(home);
    if (docs.empty()) docs = home + "/Documents";
    if (!makeFolders(docs)) return {};
    return docs;
}

// The game path of a native folder: its CP932 form when that converts back
// exactly and fits, else the stand-in.
std::string gameFolder(const std::string& native, std::string_view standIn)
{
    std::string sjis;
    bool exact = utf8ToSjisExact(native, sjis);
    if (exact && native.find('\\') == std::string::npos && sjis.size() <= kMaxFolderBytes && sjisToUtf8(sjis) == native)
        return sjis;
    return std::string(standIn);
}

std::string nativeProgramDir()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string p(buf, static_cast<std::size_t>(n));
    std::size_t slash = p.find_last_of('/');
    return slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string nativeCurrentDir() { return currentFolder(); }

// The native folder a stand-in at the start of a game path names.
bool expandStandIn(std::string_view& gamePath, std::string& native)
{
    auto starts = [&](std::string_view s) {
        return gamePath.substr(0, s.size()) == s &&
               (gamePath.size() == s.size() || gamePath[s.size()] == '\\' || gamePath[s.size()] == '/');
    };
    if (starts(kDocumentsStandIn)) {
        NativeFolder& f = documentsFolder();
        if (!f.known) {
            f.native = nativeDocuments();
            f.known = !f.native.empty();
        }
        native = f.native;
        gamePath.remove_prefix(kDocumentsStandIn.size());
    } else if (starts(kProgramStandIn)) {
        native = nativeProgramDir();
        gamePath.remove_prefix(kProgramStandIn.size());
    } else if (starts(kCurrentStandIn)) {
        native = nativeCurrentDir();
        gamePath.remove_prefix(kCurrentStandIn.size());
    } else {
        return false;
    }
    return true;
}

} // namespace

std::string nativePath(std::string_view gamePath)
{
    std::string prefix;
    bool standIn = expandStandIn(gamePath, prefix);
    // CP932 -> UTF-8 first: a 0x5C trail byte is then part of a multi-byte
    // UTF-8 character, so every '\' left is a real separator.
    std::string path = sjisToUtf8(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (standIn) {
        // The stand-in's folder is native already; only the rest is looked up.
        if (prefix.empty()) prefix = "/nonexistent-folder";
        return resolveCase(prefix + path);
    }
    return resolveCase(path);
}

std::string documentsDir()
{
    NativeFolder& f = documentsFolder();
    // Asked again every time: the folder may have been removed or HOME changed.
    f.native = nativeDocuments();
    f.known = !f.native.empty();
    if (!f.known) return {};
    return gameFolder(f.native, kDocumentsStandIn);
}

std::string programDir()
{
    std::string native = nativeProgramDir();
    return native.empty() ? std::string() : gameFolder(native, kProgramStandIn);
}

std::string currentDir()
{
    std::string native = nativeCurrentDir();
    return native.empty() ? std::string() : gameFolder(native, kCurrentStandIn);
}

void clearPathCache() { hitCache().clear(); }

} // namespace plat
