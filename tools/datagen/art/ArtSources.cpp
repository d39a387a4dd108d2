/*
 * Loads the tab-separated source tables into one ArtSources for the picture writers. Each file
 * becomes a Table of text cells, and the cell helpers then turn a named column of a row into a
 * number or a string, naming file and line when a number is bad. Provinces, sites and the scenario
 * list are read first, because the scenario list gives the folders whose houses and bands decide
 * the picture names. Name conflicts are sorted out last, when the bands of all scenarios are
 * known.
 */
#include "ArtSources.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace art {

namespace {

// A tab-separated table: '#' lines are comments, the first other line names the columns.
struct Table {
    std::string path;
    std::vector<std::string> header;
    struct Row {
        // Counted from 1 in the file, comments and blank lines included, so error messages point
        // at the line an editor shows.
        int line;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;

    // Gives -1 for an unknown column. The cell helpers cast that to std::size_t, where it becomes
    // larger than any row and reads as an empty cell.
    int column(const std::string& name) const
    {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i);
        return -1;
    }
};

// Empty fields are kept so that cells stay in line with the header: "a", tab, tab, "b" gives three
// cells, the middle one empty. Carriage returns are dropped, which lets files with Windows line
// ends read the same.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Expects a fresh Table, since the first line that counts becomes the header only while the header
// is empty. Missing columns are found after reading, so an empty file fails on the first needed
// column.
bool readTable(const std::string& path, const std::vector<std::string>& needed, Table& t, std::string& error)
{
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    t.path = path;
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        if (t.header.empty())
            t.header = split(line, '\t');
        else
            t.rows.push_back({n, split(line, '\t')});
    }
    for (const auto& c : needed)
        if (t.column(c) < 0) {
            error = path + ": no column " + c;
            return false;
        }
    return true;
}

// The whole cell must be a number: "12a" stops at the "a" and is refused. An empty cell needs its
// own test, as strtol would stop at its end and look successful. A row too short to reach the
// column counts as empty.
bool cellInt(const Table& t, const Table::Row& r, const std::string& col, int& v, std::string& error)
{
    const auto i = static_cast<std::size_t>(t.column(col));
    const std::string s = i < r.cells.size() ? r.cells[i] : "";
    char* end = nullptr;
    const long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') {
        error = t.path + " line " + std::to_string(r.line) + ": " + col + " is not a number: '" + s + "'";
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

bool cellReal(const Table& t, const Table::Row& r, const std::string& col, double& v, std::string& error)
{
    const auto i = static_cast<std::size_t>(t.column(col));
    const std::string s = i < r.cells.size() ? r.cells[i] : "";
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0') {
        error = t.path + " line " + std::to_string(r.line) + ": " + col + " is not a number: '" + s + "'";
        return false;
    }
    return true;
}

// Never fails: a short row or an absent column gives an empty string.
std::string cell(const Table& t, const Table::Row& r, const std::string& col)
{
    const auto i = static_cast<std::size_t>(t.column(col));
    return i < r.cells.size() ? r.cells[i] : "";
}

} // namespace

bool readArtSources(const std::string& dir, ArtSources& out, std::string& error)
{
    // Drops the results of an earlier call. After a failure, out holds whatever was read up to
    // that point.
    out = ArtSources{};
    Table prov;
    if (!readTable(dir + "/provinces.tsv", {"no", "name", "sea", "x", "y", "neighbours"}, prov, error)) return false;
    // Names are resolved to numbers through this map; if two rows share a name, the later one
    // wins.
    std::map<std::string, int> byName;
    for (const auto& r : prov.rows) {
        ProvinceSrc p;
        p.line = r.line;
        int sea = 0;
        if (!cellInt(prov, r, "no", p.no, error) || !cellInt(prov, r, "sea", sea, error) ||
            !cellReal(prov, r, "x", p.lon, error) || !cellReal(prov, r, "y", p.lat, error))
            return false;
        p.sea = sea != 0;
        p.name = cell(prov, r, "name");
        byName[p.name] = p.no;
        out.provinces.push_back(p);
    }
    // A second pass, because a province may name a neighbour that stands further down the table.
    // Each row added exactly one province, so index k means the same province in both lists.
    for (std::size_t k = 0; k < prov.rows.size(); ++k)
        for (const auto& name : split(cell(prov, prov.rows[k], "neighbours"), ' ')) {
            // Doubled spaces give empty names, and "-" stands for no neighbours.
            if (name.empty() || name == "-") continue;
            auto it = byName.find(name);
            if (it == byName.end()) {
                error = prov.path + " line " + std::to_string(prov.rows[k].line) + ": unknown neighbour " + name;
                return false;
            }
            out.provinces[k].neighbours.push_back(it->second);
        }

    Table sites;
    if (!readTable(dir + "/art/sites.tsv", {"name", "x", "y"}, sites, error)) return false;
    for (const auto& r : sites.rows) {
        SiteSrc e;
        e.line = r.line;
        e.name = cell(sites, r, "name");
        if (!cellReal(sites, r, "x", e.lon, error) || !cellReal(sites, r, "y", e.lat, error)) return false;
        out.sites.push_back(e);
    }

    Table scen;
    if (!readTable(dir + "/scenarios.tsv", {"no", "folder"}, scen, error)) return false;
    for (const auto& r : scen.rows) {
        ScenarioSrc s;
        if (!cellInt(scen, r, "no", s.no, error)) return false;
        s.folder = cell(scen, r, "folder");
        // The title column is optional; without it the title stays empty.
        if (scen.column("title") >= 0) s.title = cell(scen, r, "title");
        out.scenarios.push_back(s);
    }
    // Conflicts are gathered for every picture at first, since a later scenario may be the one
    // that makes the picture a house head's.
    std::map<int, std::vector<std::string>> houseConflict;
    std::map<int, bool> housePicture; // picture numbers of house heads' own bands
    for (const auto& s : out.scenarios) {
        Table houses;
        if (!readTable(dir + "/" + s.folder + "/houses.tsv", {"ownBand"}, houses, error)) return false;
        Table bands;
        if (!readTable(dir + "/" + s.folder + "/bands.tsv", {"no", "family", "given", "picture"}, bands, error))
            return false;
        // Bands that head a house or succeed to one: the own bands and their successors.
        std::set<std::string> heads;
        for (const auto& h : houses.rows) heads.insert(cell(houses, h, "ownBand"));
        if (bands.column("successor") >= 0)
            for (const auto& r : bands.rows)
                if (heads.count(cell(bands, r, "no"))) heads.insert(cell(bands, r, "successor"));
        for (const auto& r : bands.rows) {
            int pic = 0;
            if (!cellInt(bands, r, "picture", pic, error)) return false;
            if (heads.count(cell(bands, r, "no")) && pic > 0) {
                housePicture[pic] = true;
                out.headPictures.insert(pic);
            }
            // Zero or less means the band has no picture to name.
            if (pic <= 0) continue;
            const PictureSrc here{cell(bands, r, "family"), cell(bands, r, "given")};
            // The first band to use a picture fixes its name, in the order of scenarios.tsv and
            // then of the band rows. If picture 12 is first A and later B, it stays A and the row
            // with B is noted as a conflict.
            auto it = out.pictures.find(pic);
            if (it == out.pictures.end())
                out.pictures[pic] = here;
            else if (it->second.family != here.family || it->second.given != here.given)
                houseConflict[pic].push_back(bands.path + " line " + std::to_string(r.line) + ": picture " +
                                             std::to_string(pic) + " is " + it->second.family + " " + it->second.given +
                                             " elsewhere; its name panel shows that name, not " + here.family + " " +
                                             here.given);
        }
    }
    // Only now is housePicture complete, so conflicts over pictures that no head uses can be left
    // out. The map's order lists the rest by picture number.
    for (const auto& [pic, msgs] : houseConflict)
        if (housePicture.count(pic))
            for (const auto& m : msgs) out.pictureConflicts.push_back(m);
    return true;
}

} // namespace art
