#pragma once
// Reader of the data sources: UTF-8 tables, one row a line, columns separated
// by one tab. Lines starting with '#' and empty lines are comments; the first
// other line names the columns. Every value remembers its file and line, so a
// refusal can name the line that caused it.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace datagen {

// A source that cannot be used: the message names the file and line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TsvRow {
    std::string file;
    int line = 0;
    std::vector<std::string> cells;
};

class TsvTable {
public:
    // Reads path; throws SourceError when it cannot be read, has no header, or
    // a row has another number of columns than the header.
    static TsvTable read(const std::string& path);
    // For a table built in memory (tests): the header, then the rows as text.
    static TsvTable parse(const std::string& file, const std::string& text);

    const std::string& file() const { return file_; }
    const std::vector<TsvRow>& rows() const { return rows_; }
    // Throws SourceError when the header lacks the column.
    int column(const std::string& name) const;

private:
    std::string file_;
    std::map<std::string, int> columns_;
    std::vector<TsvRow> rows_;
};

// "file:line: message"
[[noreturn]] void refuse(const TsvRow& row, const std::string& message);

// The cell of a column; numbers are checked whole ("12x" is refused).
const std::string& cell(const TsvTable& t, const TsvRow& row, const std::string& column);
int cellInt(const TsvTable& t, const TsvRow& row, const std::string& column, int lo, int hi);
int parseInt(const TsvRow& row, const std::string& text, const std::string& what, int lo, int hi);
// Words separated by spaces; "-" alone is an empty list.
std::vector<std::string> words(const std::string& text);

} // namespace datagen
