#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng::tabledb {

struct CsvRecord {
    std::size_t line = 0;  // the line the record starts on, from 1
    std::vector<std::string> fields;
};

// Splits RFC 4180 text into records: quoted fields may hold commas, line breaks and doubled quotes.
// LF and CRLF both end a record; a leading byte-order mark and blank lines are skipped. Returns
// false with `error` ("line N: ...") for an unclosed quote or text after a closing quote.
bool readCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

}  // namespace eng::tabledb
