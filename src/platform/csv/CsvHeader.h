#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/csv/CsvReader.h"

namespace platform {

// Column lookup by the names of a header record. A name that appears twice maps to its first column.
class CsvHeader {
  public:
    CsvHeader() = default;
    explicit CsvHeader(const CsvRow& header);

    // 0-based index of the column, if the header names it.
    std::optional<size_t> IndexOf(const std::string& name) const;
    bool Has(const std::string& name) const { return IndexOf(name).has_value(); }
    size_t ColumnCount() const { return _count; }

  private:
    std::unordered_map<std::string, size_t> _columns;
    size_t _count = 0;
};

}  // namespace platform
