#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/tabledb/table.h"

namespace eng::tabledb {
class TableDatabase;
}

// The shipped tables as the game reads them: the table runtime over the game's own table source,
// tables found by the accessors' ids. A file the runtime would refuse at play time fails here too.
namespace content {

std::filesystem::path sourceAssets();     // <source>/assets
std::filesystem::path generatedAssets();  // <build>/assets

// One shipped table, read by column name for the checks. Values are the runtime's typed values.
struct Table {
    std::string name;
    eng::tabledb::TableHandle data;   // null when the runtime has no such table
    std::vector<std::string> header;  // column names in stored order
    std::string error;                // why the table is missing; empty when it loaded

    std::size_t rowCount() const;
    int column(const std::string& col) const;  // -1 when absent
    // Throw std::out_of_range for a missing column or row, so a wrong check fails loudly.
    long long integer(std::size_t row, const std::string& col) const;  // int32 and int64 columns
    double real(std::size_t row, const std::string& col) const;        // float32 (and integer) columns
};

// The runtime over the shipped files, loaded once per test run.
eng::tabledb::TableDatabase& shippedDatabase();
Table loadTable(const std::string& name);

// The ten tables, in the order their accessors are set up.
const std::vector<std::string>& tableNames();

// A flat term file: key -> text, for the checks the localisation has no query for (the key set of a
// language). `error` is set when it is not one JSON object of strings.
struct Terms {
    std::map<std::string, std::string> texts;
    std::string error;
};
Terms loadTerms(const std::string& language);

}  // namespace content
