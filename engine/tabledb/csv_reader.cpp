/*
 * Walks the text once with a single index: the outer loop takes one record per turn, the inner
 * loop one field, and a line counter moves along so that records and errors can name their place.
 * Fields come out as plain strings, and their number may differ between records. After a failure
 * the output still holds the records finished before it, so look at the return value first.
 */
#include "engine/tabledb/csv_reader.h"

#include <fmt/format.h>

namespace eng::tabledb {

bool readCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    records.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        CsvRecord record;
        record.line = line;
        // A blank line is no record (a one-column table is not among ours).
        if (text[i] == '\n' || (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
            i += text[i] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        bool endOfRecord = false;
        // Each turn adds one field, even an empty one: after "a," the index is at the end, the
        // loop runs once more and the record gets two fields, "a" and "".
        while (!endOfRecord) {
            std::string field;
            if (i < n && text[i] == '"') {
                // The field may span lines, so the error names where it opened, not where the text
                // ran out.
                const std::size_t openedOn = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    error = fmt::format("line {}: quoted field never closed", openedOn);
                    return false;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = fmt::format("line {}: text after a closing quote", line);
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
            }
            record.fields.push_back(std::move(field));
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                ++i;
            } else if (text[i] == '\n' || text[i] == '\r') {
                // A CRLF is stepped over as one line end, so the counter goes up once; a lone \r
                // ends the record too.
                if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
                ++i;
                ++line;
                endOfRecord = true;
            }
        }
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace eng::tabledb
