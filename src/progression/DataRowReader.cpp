#include "progression/DataRowReader.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = TrimSpaces(text);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace

const platform::CsvField* DataRowReader::Field(size_t column, const char* field) {
    if (column < _row.size()) return &_row[column];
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
    return ParseWhole(cell->text, out) || Fail(*cell, field, "an integer");
}

bool DataRowReader::IntAtLeast(size_t column, const char* field, int min, int& out) {
    int value = 0;
    if (!Int(column, field, value)) return false;
    if (value < min) {
        const platform::CsvField& cell = _row[column];
        _error = _fileName + ", line " + std::to_string(cell.line) + ", column " +
                 std::to_string(cell.column) + " (" + field + "): " + cell.text +
                 " is below the least allowed value " + std::to_string(min);
        return false;
    }
    out = value;
    return true;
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
