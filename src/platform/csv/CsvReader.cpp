#include "platform/csv/CsvReader.h"

#include <csv.h>

#include <memory>

namespace platform {
namespace {

// Fields keep their spaces: text columns are taken exactly as written and numeric columns trim for
// themselves.
int NeverSpace(unsigned char) {
    return 0;
}

class Collector {
  public:
    Collector(std::string_view text, size_t start) : _text(text), _fieldStart(start) {}

    // Offset of the byte libcsv is looking at while it calls back.
    void At(size_t offset) {
        _offset = offset;
        if (_betweenRows) {
            // Line ends between records (and blank lines) belong to no field.
            unsigned char c = static_cast<unsigned char>(_text[offset]);
            if (c == '\r' || c == '\n') return;
            _betweenRows = false;
            _fieldStart = offset;
        }
    }
    void AtEnd() { _offset = _text.size(); }

    void Field(const char* data, size_t size) {
        if (_row.fields.empty()) _row.line = LineOf(_fieldStart);
        CsvField field;
        field.text.assign(data ? data : "", data ? size : 0);
        field.line = LineOf(_fieldStart);
        field.column = static_cast<int>(_row.fields.size()) + 1;
        _row.fields.push_back(std::move(field));
        _fieldStart = _offset + 1;
    }

    void Row() {
        rows.push_back(std::move(_row));
        _row = CsvRow{};
        _betweenRows = true;
    }

    // 1-based line of a byte offset; CRLF, LF and a lone CR each end a line.
    int LineOf(size_t offset) {
        while (_lineScan < offset && _lineScan < _text.size()) {
            char c = _text[_lineScan];
            if (c == '\n' || (c == '\r' && (_lineScan + 1 >= _text.size() || _text[_lineScan + 1] != '\n')))
                ++_line;
            ++_lineScan;
        }
        return _line;
    }

    size_t FieldStart() const { return _fieldStart; }
    bool BetweenRows() const { return _betweenRows; }

    std::vector<CsvRow> rows;

  private:
    std::string_view _text;
    size_t _offset = 0;
    size_t _fieldStart = 0;
    bool _betweenRows = true;
    CsvRow _row;
    // Lines are counted forward only: callers ask for non-decreasing offsets.
    size_t _lineScan = 0;
    int _line = 1;
};

void OnField(void* data, size_t size, void* self) {
    static_cast<Collector*>(self)->Field(static_cast<const char*>(data), size);
}

void OnRow(int, void* self) {
    static_cast<Collector*>(self)->Row();
}

struct ParserDeleter {
    void operator()(csv_parser* p) const {
        csv_free(p);
        delete p;
    }
};

std::string Located(std::string_view fileName, int line, std::string_view what) {
    std::string message(fileName);
    message += ", line ";
    message += std::to_string(line);
    message += ": ";
    message += what;
    return message;
}

}  // namespace

CsvTable CsvReader::Parse(std::string_view text, std::string_view fileName) {
    CsvTable table;
    size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;

    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
    // Strict: a quote inside an unquoted field, text after a closing quote and an unterminated quote at
    // the end are errors instead of being guessed at.
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        table.error = Located(fileName, 1, "out of memory");
        table.errorLine = 1;
        return table;
    }
    csv_set_space_func(parser.get(), NeverSpace);

    Collector collector(text, start);
    // One byte per call so that every callback knows which byte ended its field; the data files are a
    // few kilobytes.
    for (size_t i = start; i < text.size(); ++i) {
        collector.At(i);
        if (csv_parse(parser.get(), text.data() + i, 1, OnField, OnRow, &collector) != 1) {
            int line = collector.LineOf(i);
            table.rows = std::move(collector.rows);
            table.errorLine = line;
            table.error = Located(fileName, line,
                                  csv_error(parser.get()) == CSV_EPARSE
                                      ? "malformed quoted field (a quote must open the field and be "
                                        "doubled inside it)"
                                      : csv_strerror(csv_error(parser.get())));
            return table;
        }
    }
    collector.AtEnd();
    bool openField = !collector.BetweenRows();
    size_t lastStart = collector.FieldStart();
    if (csv_fini(parser.get(), OnField, OnRow, &collector) != 0) {
        int line = openField ? collector.LineOf(lastStart) : collector.LineOf(text.size());
        table.rows = std::move(collector.rows);
        table.errorLine = line;
        table.error = Located(fileName, line, "quoted field is not closed before the end of the file");
        return table;
    }
    table.rows = std::move(collector.rows);
    table.ok = true;
    return table;
}

}  // namespace platform
