#pragma once
#include "engine/math/Vector.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How a reader treats an empty line.
enum class EmptyLineBehavior : int32_t {
    NoColumns = 0,     // a row without cells
    EmptyColumn = 1,   // a row with one empty cell
    Ignore = 2,        // skipped
    EndOfFile = 3,     // ends the reading
};

// Characters that delimited text treats specially: TAB (the delimiter), the double quote, CR, LF.
class CsvFileCommon {
public:
    static constexpr int DelimiterIndex = 0;
    static constexpr int QuoteIndex = 1;
    char SpecialChars[4] = {'\t', '"', '\r', '\n'};

    char Delimiter() const { return SpecialChars[DelimiterIndex]; }
    void SetDelimiter(char c) { SpecialChars[DelimiterIndex] = c; }
    char Quote() const { return SpecialChars[QuoteIndex]; }
    void SetQuote(char c) { SpecialChars[QuoteIndex] = c; }

protected:
    CsvFileCommon() = default;
    ~CsvFileCommon() = default;
};

// A grid of text cells.
class DataTable {
public:
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> columnNames;
    int32_t columnNumber = 0;

    // Typed cell getters. Row and column out of range throw std::out_of_range.
    std::string GetString(size_t row, size_t col, const std::string& def) const;   // def when empty
    bool GetBool(size_t row, size_t col, bool def) const;       // "true"/"false" (any case); def when empty
    int32_t GetInt(size_t row, size_t col, int32_t def) const;  // def when empty; bad text throws
    int64_t GetLong(size_t row, size_t col, int64_t def) const;
    float GetFloat(size_t row, size_t col, float def) const;    // def when the cell is no number
    engine::Vector2 GetVector2(size_t row, size_t col) const;   // "x_y", else (0, 0)
};

// Reads delimited text (TAB-separated, double-quoted cells) row by row. Lines end at CR, LF or
// CR LF; a UTF-8 byte-order mark at the start is skipped.
class CsvFileReader : public CsvFileCommon {
public:
    using Row = std::vector<std::string>;

    CsvFileReader(std::istream& stream, EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);
    // Throws std::runtime_error when the file cannot be opened.
    CsvFileReader(const std::filesystem::path& path, EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);
    ~CsvFileReader();
    CsvFileReader(const CsvFileReader&) = delete;
    CsvFileReader& operator=(const CsvFileReader&) = delete;

    void Dispose();

    // Reads the next row into columns, reusing its entries; false at the end of the input.
    bool ReadRow(Row& columns);
    // Reads every remaining row; the first scanRows rows are dropped. Returns true.
    bool ReadAll(std::vector<Row>& dataGrid, int32_t scanRows = 0);

    // Reads UTF-8 text from a stream, empty lines as rows without cells, into a new table's rows.
    static DataTable ReadAll(std::istream& stream, int32_t scanRows);
    // Every row of a file, none dropped, empty lines as rows without cells.
    static std::vector<Row> ReadAll(const std::filesystem::path& path);

    std::string CurrLine;
    size_t CurrPos = 0;
    EmptyLineBehavior emptyLineBehavior;

private:
    bool ReadLine(std::string& line);
    std::string ReadQuotedColumn();
    std::string ReadUnquotedColumn();

    std::unique_ptr<std::istream> owned_;
    std::istream* Reader = nullptr;
    bool atStart_ = true;
};

// Culture-invariant number text: optional surrounding white space and sign, nothing else.
// Bad text throws std::invalid_argument, a value out of range std::out_of_range.
int64_t ParseInteger(std::string_view text, int64_t min, int64_t max);
inline int32_t ParseInt32(std::string_view text) { return static_cast<int32_t>(ParseInteger(text, INT32_MIN, INT32_MAX)); }
// False when the text is no number.
bool TryParseFloat(std::string_view text, float& value);

} // namespace game
