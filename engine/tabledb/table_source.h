#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::tabledb {

// Where the table files come from: the shipped assets, a folder, or a web address. read() returns
// the whole text of one file ("schema.json", "card.csv") or, on failure, nothing with error() set.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual std::optional<std::string> read(std::string_view fileName) = 0;
    virtual const std::string& error() const = 0;
    virtual std::string describe() const = 0;  // for messages: the folder or the address
};

// The files shipped with the game, found through the asset roots under "tables/".
std::unique_ptr<TableSource> shippedTableSource();

// Files in one folder.
std::unique_ptr<TableSource> folderTableSource(std::filesystem::path folder);

struct HttpLimits {
    long connectTimeoutSeconds = 5;
    long totalTimeoutSeconds = 15;    // per file
    std::size_t maxBytes = 8u << 20;  // per file; a bigger answer is refused, not truncated
};

// Files fetched from "<baseUrl>/<fileName>" over http or https. Redirects stay on http(s); an
// answer with an error status, over the size cap or past the time-out is a failed read.
std::unique_ptr<TableSource> httpTableSource(std::string baseUrl, HttpLimits limits = {});

// "http://..." or "https://..." gives the http source, anything else non-empty a folder, empty nothing.
std::unique_ptr<TableSource> openTableSource(std::string_view location);

}  // namespace eng::tabledb
