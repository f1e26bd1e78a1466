/*
 * Turns the cells of one CSV row into checked numbers and texts. Each read first finds its cell
 * through Field, then parses or checks it, and writes the caller's variable only once everything
 * has passed. A refusal leaves its message in _error and returns false, so callers can chain reads
 * with || and stop at the first bad column. Success does not clear _error, so it describes a
 * problem only right after a false return. The row is held by reference and must outlive the
 * reader.
 */
#include "progression/DataRowReader.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Compat.h"
#include "utilities/TextChecks.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Accepts the text only if the whole of it, apart from spaces and tabs at the ends, is one number.
// The caller's variable is untouched on failure.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = TrimSpaces(text);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = platform::FromChars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12abc" yields 12 with end short
    // of the text's end. Without the second test it would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Text such as "inf" or "nan" can parse as a float, and NaN would slip through InRange,
        // where both comparisons with it are false.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace

const platform::CsvField* DataRowReader::Field(size_t column, const char* field) {
    if (column < _row.size()) return &_row[column];
    // column counts from 0 while the message counts from 1. There is no cell to ask for its
    // position, so the row's line is used.
    _error = _fileName + ", line " + std::to_string(_row.line) + ", column " + std::to_string(column + 1) +
             " (" + field + "): missing, the row has only " + std::to_string(_row.size()) + " column" +
             (_row.size() == 1 ? "" : "s");
    return nullptr;
}

bool DataRowReader::Fail(const platform::CsvField& cell, const char* field, const char* expected) {
    _error = _fileName + ", line " + std::to_string(cell.line) + ", column " + std::to_string(cell.column) +
             " (" + field + "): \"" + cell.text + "\" is not " + expected;
    return false;
}

bool DataRowReader::Int(size_t column, const char* field, int& out) {
    const platform::CsvField* cell = Field(column, field);
    if (!cell) return false;
    // Fail always returns false, so this yields true only when the parse succeeded and otherwise
    // records the message on the way.
    return ParseWhole(cell->text, out) || Fail(*cell, field, "an integer");
}

bool DataRowReader::Float(size_t column, const char* field, float& out) {
    const platform::CsvField* cell = Field(column, field);
    if (!cell) return false;
    return ParseWhole(cell->text, out) || Fail(*cell, field, "a decimal number");
}

bool DataRowReader::Text(size_t column, const char* field, std::string& out) {
    const platform::CsvField* cell = Field(column, field);
    if (!cell) return false;
    out = cell->text;
    return true;
}

// Both bounds are allowed values. Call it only after the cell was read successfully, since it
// indexes _row without a check. With low and high both 2, a cell "3" is refused as not "an integer
// from 2 to 2", which is how the tables pin a row to its position.
template <class T>
bool DataRowReader::InRange(size_t column, const char* field, T value, T low, T high, const char* kind,
                            T& out) {
    if (value < low || value > high) {
        std::ostringstream expected;
        expected << kind << " from " << low << " to " << high;
        return Fail(_row[column], field, expected.str().c_str());
    }
    out = value;
    return true;
}

bool DataRowReader::Int(size_t column, const char* field, int low, int high, int& out) {
    // Parsed into a local first, so a number outside the range never reaches out.
    int value = 0;
    return Int(column, field, value) && InRange(column, field, value, low, high, "an integer", out);
}

bool DataRowReader::Float(size_t column, const char* field, float low, float high, float& out) {
    float value = 0;
    return Float(column, field, value) && InRange(column, field, value, low, high, "a number", out);
}

bool DataRowReader::Name(size_t column, const char* field, size_t maxCodePoints, std::string& out) {
    const platform::CsvField* cell = Field(column, field);
    if (!cell) return false;
    // The cell's text itself may be the damage, so it is not quoted back.
    auto reject = [&](const std::string& what) {
        _error = _fileName + ", line " + std::to_string(cell->line) + ", column " +
                 std::to_string(cell->column) + " (" + field + "): " + what;
        return false;
    };
    if (!TextChecks::IsValidUtf8(cell->text)) return reject("the text is not valid UTF-8");
    if (TextChecks::CodePointCount(cell->text) > maxCodePoints)
        return reject("longer than " + std::to_string(maxCodePoints) + " characters");
    out = cell->text;
    return true;
}
