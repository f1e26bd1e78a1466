#pragma once
// Comma-separated tables as in RFC 4180: a field may be quoted, a doubled quote inside quotes is one
// quote, quoted fields may hold commas and line breaks, records end in LF or CRLF. Fields are returned
// exactly as written (quotes removed, nothing trimmed). Blank lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CsvField {
    std::string text;
    int line = 0;    // 1-based line on which the field starts
    int column = 0;  // 1-based position of the field within its record
};

struct CsvRow {
    int line = 0;  // 1-based line on which the record starts
    std::vector<CsvField> fields;

    size_t size() const { return fields.size(); }
    const CsvField& operator[](size_t i) const { return fields[i]; }
};

struct CsvTable {
    bool ok = false;
    std::vector<CsvRow> rows;  // when !ok: the records read before the problem
    std::string error;         // names the file and the line
    int errorLine = 0;
};

class CsvReader {
  public:
    // `fileName` only names the source in messages. A leading UTF-8 byte-order mark is ignored.
    static CsvTable Parse(std::string_view text, std::string_view fileName);
};

}  // namespace platform
