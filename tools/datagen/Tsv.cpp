/*
 * Splits tab-separated text into rows that carry their file and line, and gives checked access to
 * their cells. parse takes the first line that is neither empty nor a comment as the header and
 * holds the later rows to its width; read only loads the file and calls parse. The cell functions
 * find a column through the header, and anything unusable ends in a SourceError, mostly through
 * refuse.
 */
#include "Tsv.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace datagen {

TsvTable TsvTable::parse(const std::string& file, const std::string& text)
{
    TsvTable t;
    t.file_ = file;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool haveHeader = false;
    std::size_t width = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // read opens the file in binary mode, so a line ending of CR LF leaves its CR here; left
        // in place it would become part of the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TsvRow row{file, lineNo, {}};
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            // A tab at the end of a line yields one more, empty cell, which counts towards the
            // width.
            row.cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (!haveHeader) {
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (!t.columns_.emplace(row.cells[i], static_cast<int>(i)).second)
                    refuse(row, "column \"" + row.cells[i] + "\" named twice");
            }
            width = row.cells.size();
            haveHeader = true;
            continue;
        }
        // Equal widths are what lets cell index a row with a header position without testing the
        // bounds.
        if (row.cells.size() != width)
            refuse(row, std::to_string(row.cells.size()) + " columns, the header has " + std::to_string(width));
        t.rows_.push_back(std::move(row));
    }
    if (!haveHeader) throw SourceError(file + ": no header line");
    return t;
}

TsvTable TsvTable::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(path, text.str());
}

int TsvTable::column(const std::string& name) const
{
    auto it = columns_.find(name);
    if (it == columns_.end()) throw SourceError(file_ + ": no column \"" + name + "\"");
    return it->second;
}

void refuse(const TsvRow& row, const std::string& message)
{
    throw SourceError(row.file + ":" + std::to_string(row.line) + ": " + message);
}

const std::string& cell(const TsvTable& t, const TsvRow& row, const std::string& column)
{
    // The row must come from the same table, since the index is taken from that table's header.
    return row.cells[static_cast<std::size_t>(t.column(column))];
}

int parseInt(const TsvRow& row, const std::string& text, const std::string& what, int lo, int hi)
{
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused. A number
    // too large for int sets ec and is reported as not a number, before the range test is reached.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        refuse(row, what + ": \"" + text + "\" is not a number");
    if (v < lo || v > hi)
        refuse(row, what + ": " + text + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

int cellInt(const TsvTable& t, const TsvRow& row, const std::string& column, int lo, int hi)
{
    return parseInt(row, cell(t, row, column), column, lo, hi);
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    // Only a text that is exactly "-" is empty here; in "1 - 2" the dash stays a word of its own.
    if (text == "-") return out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

} // namespace datagen
