/*
 * Turns delimited text into rows of string cells, and cell text into numbers, booleans and
 * vectors. Data flows from the stream through ReadLine, which finds the line ends, into CurrLine;
 * ReadRow then walks CurrPos along it and calls the quoted or unquoted column reader for each
 * cell. These methods share CurrLine and CurrPos, and a column reader must leave CurrPos on the
 * delimiter or at the line's end. The DataTable getters work on finished rows and use the parsing
 * functions at the top.
 */
#include "data/settings/CsvFileReader.h"

#include "engine/core/Text.h"
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) { return engine::AsciiLower(s); }

} // namespace

// The sign is taken off first and the digits are read as an unsigned magnitude, so that INT64_MIN,
// whose magnitude is one more than INT64_MAX, can be read too.
int64_t ParseInteger(std::string_view text, int64_t min, int64_t max) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) throw std::invalid_argument("\"" + std::string(text) + "\" is not an integer");
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    // from_chars stops at the first character that is no digit, so "12a" and "+-5" fail here.
    // Digits too large for uint64_t are still consumed to the end and go on to the range check.
    if (end != t.data() + t.size()) throw std::invalid_argument("\"" + std::string(text) + "\" is not an integer");
    // -(min + 1) cannot overflow, as -min would for INT64_MIN. With min -128 the limit is 127 + 1
    // = 128, so "-128" fits and "-129" does not.
    bool fits = ec == std::errc{} &&
                (negative ? magnitude <= static_cast<uint64_t>(-(min + 1)) + 1 : magnitude <= static_cast<uint64_t>(max));
    if (!fits) throw std::out_of_range("\"" + std::string(text) + "\" is out of range");
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

bool TryParseFloat(std::string_view text, float& value) {
    std::string_view t = Trim(text);
    // from_chars takes a leading minus but no plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc{} || end != t.data() + t.size()) return false;
    // Written only on success, so the caller's value survives bad text.
    value = v;
    return true;
}

// ---- DataTable ----

std::string DataTable::GetString(size_t row, size_t col, const std::string& def) const {
    const std::string& cell = rows.at(row).at(col);
    return cell.empty() ? def : cell;
}

bool DataTable::GetBool(size_t row, size_t col, bool def) const {
    const std::string& cell = rows.at(row).at(col);
    if (cell.empty()) return def;
    // White space around the word is ignored, but a cell of spaces alone is not empty and throws.
    std::string t = Lower(Trim(cell));
    if (t == "true") return true;
    if (t == "false") return false;
    throw std::invalid_argument("\"" + cell + "\" is not a boolean");
}

int32_t DataTable::GetInt(size_t row, size_t col, int32_t def) const {
    const std::string& cell = rows.at(row).at(col);
    return cell.empty() ? def : ParseInt32(cell);
}

int64_t DataTable::GetLong(size_t row, size_t col, int64_t def) const {
    const std::string& cell = rows.at(row).at(col);
    return cell.empty() ? def : ParseInteger(cell, INT64_MIN, INT64_MAX);
}

float DataTable::GetFloat(size_t row, size_t col, float def) const {
    float v = 0;
    return TryParseFloat(rows.at(row).at(col), v) ? v : def;
}

engine::Vector2 DataTable::GetVector2(size_t row, size_t col) const {
    const std::string& cell = rows.at(row).at(col);
    // Exactly one underscore may split the cell: "1.5_-2" gives (1.5, -2), while "1", "1_" and
    // "1_2_3" give (0, 0).
    size_t cut = cell.find('_');
    if (cut == std::string::npos || cell.find('_', cut + 1) != std::string::npos) return {};
    float x = 0, y = 0;
    if (!TryParseFloat(std::string_view(cell).substr(0, cut), x) || !TryParseFloat(std::string_view(cell).substr(cut + 1), y))
        return {};
    return {x, y};
}

// ---- CsvFileReader ----

CsvFileReader::CsvFileReader(std::istream& stream, EmptyLineBehavior behavior)
    : emptyLineBehavior(behavior), Reader(&stream) {}

CsvFileReader::CsvFileReader(const std::filesystem::path& path, EmptyLineBehavior behavior) : emptyLineBehavior(behavior) {
    // Binary mode keeps the bytes unchanged, so ReadLine alone decides about CR and LF.
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) throw std::runtime_error("cannot open \"" + path.string() + "\"");
    owned_ = std::move(file);
    Reader = owned_.get();
}

CsvFileReader::~CsvFileReader() { Dispose(); }

// Closes a file the reader opened itself, while a stream passed in is only let go. Later reads end
// at once because Reader is null.
void CsvFileReader::Dispose() {
    owned_.reset();
    Reader = nullptr;
}

bool CsvFileReader::ReadLine(std::string& line) {
    line.clear();
    if (!Reader) return false;
    std::istream& in = *Reader;
    if (atStart_) {
        atStart_ = false;
        static constexpr char bom[] = "\xEF\xBB\xBF";
        int matched = 0;
        while (matched < 3 && in.peek() == static_cast<unsigned char>(bom[matched])) {
            in.get();
            ++matched;
        }
        // A partial mark is text after all.
        line.append(bom, static_cast<size_t>(matched == 3 ? 0 : matched));
    }
    // Tells an empty line from the end of the input: "a" with a line end is one line, with no
    // empty one after it.
    bool any = !line.empty();
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

bool CsvFileReader::ReadRow(Row& columns) {
    for (;;) {
        if (!ReadLine(CurrLine)) return false;
        CurrPos = 0;
        if (!CurrLine.empty()) break;
        switch (emptyLineBehavior) {
        case EmptyLineBehavior::NoColumns: columns.clear(); return true;
        case EmptyLineBehavior::EmptyColumn: break;   // read below as one empty cell
        case EmptyLineBehavior::Ignore: continue;
        case EmptyLineBehavior::EndOfFile: return false;
        }
        // Only EmptyColumn gets here; the break inside the switch leaves just the switch.
        break;
    }
    size_t count = 0;
    for (;;) {
        std::string cell = (CurrPos < CurrLine.size() && CurrLine[CurrPos] == Quote()) ? ReadQuotedColumn() : ReadUnquotedColumn();
        if (count < columns.size()) columns[count] = std::move(cell);
        else columns.push_back(std::move(cell));
        ++count;
        if (CurrPos >= CurrLine.size()) break;
        // With "a" and a trailing TAB, CurrPos becomes 2, the line's size, and the next turn adds
        // an empty second cell.
        ++CurrPos;   // the delimiter
    }
    // Drops cells left over from a longer earlier row.
    columns.resize(count);
    return true;
}

std::string CsvFileReader::ReadUnquotedColumn() {
    size_t start = CurrPos;
    size_t end = CurrLine.find(Delimiter(), start);
    if (end == std::string::npos) end = CurrLine.size();
    CurrPos = end;
    return CurrLine.substr(start, end - start);
}

std::string CsvFileReader::ReadQuotedColumn() {
    std::string cell;
    ++CurrPos;   // opening quote
    for (;;) {
        if (CurrPos >= CurrLine.size()) {
            // The cell goes on in the next line; at the end of the input it ends here.
            std::string next;
            if (!ReadLine(next)) {
                CurrPos = CurrLine.size();
                return cell;
            }
            // ReadLine has dropped the line end, so a break inside quotes is stored as LF
            // whichever form the input has. CurrLine is replaced, and ReadRow carries on in the
            // new line after this cell.
            cell.push_back('\n');
            CurrLine = std::move(next);
            CurrPos = 0;
            continue;
        }
        char c = CurrLine[CurrPos];
        if (c == Quote()) {
            // Two quotes in a row stand for one quote in the cell, so "a""b" reads as a"b.
            if (CurrPos + 1 < CurrLine.size() && CurrLine[CurrPos + 1] == Quote()) {
                cell.push_back(c);
                CurrPos += 2;
                continue;
            }
            ++CurrPos;   // closing quote
            break;
        }
        cell.push_back(c);
        ++CurrPos;
    }
    // Text after the closing quote up to the delimiter belongs to the cell.
    if (CurrPos < CurrLine.size()) cell += ReadUnquotedColumn();
    return cell;
}

bool CsvFileReader::ReadAll(std::vector<Row>& dataGrid, int32_t scanRows) {
    Row row;
    int32_t index = 0;
    while (ReadRow(row)) {
        // Counts rows, not lines: a quoted cell over several lines is one row, and ignored lines
        // are not counted.
        if (index++ < scanRows) continue;
        dataGrid.push_back(row);
    }
    return true;
}

DataTable CsvFileReader::ReadAll(std::istream& stream, int32_t scanRows) {
    // Only rows is filled; columnNames and columnNumber keep their defaults.
    DataTable table;
    CsvFileReader reader(stream, EmptyLineBehavior::NoColumns);
    reader.ReadAll(table.rows, scanRows);
    reader.Dispose();
    return table;
}

std::vector<CsvFileReader::Row> CsvFileReader::ReadAll(const std::filesystem::path& path) {
    std::vector<Row> rows;
    CsvFileReader reader(path, EmptyLineBehavior::NoColumns);
    reader.ReadAll(rows, 0);
    return rows;
}

} // namespace game
