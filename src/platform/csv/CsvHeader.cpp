/*
 * Builds a map from header text to column index once, so each later lookup is one hash probe;
 * emplace leaves an existing key alone.
 */
#include "platform/csv/CsvHeader.h"

namespace platform {

CsvHeader::CsvHeader(const CsvRow& header) : _count(header.size()) {
    for (size_t i = 0; i < header.size(); ++i) _columns.emplace(header[i].text, i);
}

std::optional<size_t> CsvHeader::IndexOf(const std::string& name) const {
    auto it = _columns.find(name);
    if (it == _columns.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
