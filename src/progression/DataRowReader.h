#pragma once
// Typed access to the columns of one data row, with messages that name the file, line and column.
#include <string>
#include <string_view>

#include "platform/csv/CsvReader.h"

class DataRowReader {
  public:
    DataRowReader(std::string_view fileName, const platform::CsvRow& row) : _fileName(fileName), _row(row) {}

    // Each returns false and sets error() when the column is missing or its text is not a number.
    // Spaces around a number are allowed; anything else is not.
    bool Int(size_t column, const char* field, int& out);
    bool Float(size_t column, const char* field, float& out);
    bool Text(size_t column, const char* field, std::string& out);
    // As above, and the value must lie in [low, high].
    bool Int(size_t column, const char* field, int low, int high, int& out);
    bool Float(size_t column, const char* field, float low, float high, float& out);
    // Text that is well-formed UTF-8 of at most maxCodePoints characters.
    bool Name(size_t column, const char* field, size_t maxCodePoints, std::string& out);

    const std::string& error() const { return _error; }

  private:
    const platform::CsvField* Field(size_t column, const char* field);
    bool Fail(const platform::CsvField& cell, const char* field, const char* expected);
    template <class T>
    bool InRange(size_t column, const char* field, T value, T low, T high, const char* kind, T& out);

    std::string _fileName;
    const platform::CsvRow& _row;
    std::string _error;
};
