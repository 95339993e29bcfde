#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Reads the shipped tables and terms straight from the source tree, independent of the table runtime,
// so that the content checks keep working (and keep failing loudly) whatever the runtime does.
namespace content {

std::filesystem::path sourceAssets();     // <source>/assets
std::filesystem::path generatedAssets();  // <build>/assets

struct Table {
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // fields in header order
    std::string error;                           // empty when the file read and split cleanly

    int column(const std::string& col) const;  // -1 when absent
    long long integer(size_t row, const std::string& col) const;  // empty field = 0
    double real(size_t row, const std::string& col) const;
};

Table loadTable(const std::string& name);

// The ten tables, in the order their accessors are set up.
const std::vector<std::string>& tableNames();

// A flat term file: key -> text. `error` is set when it is not one JSON object of strings.
struct Terms {
    std::map<std::string, std::string> texts;
    std::string error;
};
Terms loadTerms(const std::string& language);

}  // namespace content
