/*
 * Reads whole table files as text through one interface, from the asset roots, a folder or a web
 * address. Each read clears the stored error and rejects names that are not plain before it looks
 * anywhere; a failure returns nothing and leaves its message in the source until the next read.
 * The asset and folder variants share one file reader, while the web variant gathers the answer
 * piece by piece in a callback. openTableSource chooses between folder and web by prefix and does
 * not give the shipped tables.
 */
#include "engine/tabledb/table_source.h"

#include <fstream>
#include <sstream>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/assets/asset_paths.h"

namespace eng::tabledb {
namespace {

// Only plain file names: a source never reads outside its folder or address.
bool safeFileName(std::string_view name) {
    // Both separators are refused on every platform, so "sub/card.csv" and "sub\card.csv" fail
    // alike. The two dot names contain no separator but stand for directories, hence their own
    // test.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps line endings as they are stored, so a file gives the same text on every
    // platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open '{}'", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts no characters, which sets failbit on `text` but leaves `in` alone: the
    // result is an empty string, not a failure.
    text << in.rdbuf();
    if (in.bad()) {
        error = fmt::format("cannot read '{}'", file.string());
        return std::nullopt;
    }
    return std::move(text).str();
}

class ShippedSource final : public TableSource {
public:
    std::optional<std::string> read(std::string_view fileName) override {
        error_.clear();
        if (!safeFileName(fileName)) {
            error_ = fmt::format("'{}' is not a plain file name", fileName);
            return std::nullopt;
        }
        const std::string name(fileName);
        // The asset lookup takes stem and extension apart, split at the last dot: "card.csv" gives
        // "card" and ".csv", "a.b.csv" gives "a.b" and ".csv", and a name without a dot has an
        // empty extension.
        const auto dot = name.rfind('.');
        const auto stem = dot == std::string::npos ? name : name.substr(0, dot);
        const auto ext = dot == std::string::npos ? std::string() : name.substr(dot);
        auto file = findAssetFile("tables/" + stem, ext);
        if (!file) {
            error_ = fmt::format("no file tables/{} among the assets", name);
            return std::nullopt;
        }
        return readWholeFile(*file, error_);
    }
    const std::string& error() const override { return error_; }
    std::string describe() const override { return "the shipped tables"; }

private:
    std::string error_;
};

class FolderSource final : public TableSource {
public:
    explicit FolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::string> read(std::string_view fileName) override {
        error_.clear();
        if (!safeFileName(fileName)) {
            error_ = fmt::format("'{}' is not a plain file name", fileName);
            return std::nullopt;
        }
        // The folder is not checked when the source is made, so a missing one first shows up here
        // as a file that cannot be opened.
        return readWholeFile(folder_ / std::string(fileName), error_);
    }
    const std::string& error() const override { return error_; }
    std::string describe() const override { return fmt::format("folder '{}'", folder_.string()); }

private:
    std::filesystem::path folder_;
    std::string error_;
};

class HttpSource final : public TableSource {
public:
    // Trailing slashes go because read() adds its own: a base ending in "tables//" is kept as
    // "tables" and yields "tables/card.csv".
    HttpSource(std::string baseUrl, HttpLimits limits) : base_(std::move(baseUrl)), limits_(limits) {
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
    }

    std::optional<std::string> read(std::string_view fileName) override {
        error_.clear();
        if (!safeFileName(fileName)) {
            error_ = fmt::format("'{}' is not a plain file name", fileName);
            return std::nullopt;
        }
        // Runs once per process, on the first web read, and the result is kept: if it fails, every
        // later web read fails too.
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        CURL* curl = curlReady ? curl_easy_init() : nullptr;
        if (!curl) {
            error_ = "cannot start a web request";
            return std::nullopt;
        }
        const std::string url = base_ + "/" + std::string(fileName);
        // Lives on the stack although curl writes to it through a pointer, which works because the
        // transfer below ends before this function returns.
        Body body{{}, limits_.maxBytes, false};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Without this a redirect would count as a success and its own body would be taken for the
        // table.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Turns an HTTP status of 400 or above into an error code; otherwise the text of a "not
        // found" page would be returned as table data.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // Keeps curl from using signals for time-outs, since those act on the whole process and do
        // not mix with threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.totalTimeoutSeconds);
        // Lets curl give up early when the announced size is too big. `overflow` then stays false
        // and the message is curl's own.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpSource::write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // Blocks the calling thread until the answer is complete or a limit is hit, up to 15
        // seconds with the default limits.
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // Tested before `rc`: when write() refuses data curl reports only a general write error,
        // which would hide the real reason.
        if (body.overflow) {
            error_ = fmt::format("{}: larger than {} bytes", url, limits_.maxBytes);
            return std::nullopt;
        }
        if (rc != CURLE_OK) {
            error_ = fmt::format("{}: {}", url, curl_easy_strerror(rc));
            return std::nullopt;
        }
        // The move is needed, as a member of a local variable is not moved implicitly on return.
        return std::move(body.text);
    }
    const std::string& error() const override { return error_; }
    std::string describe() const override { return fmt::format("'{}'", base_); }

private:
    struct Body {
        std::string text;
        std::size_t cap;
        bool overflow;
    };
    // The size header may be absent or wrong, so the cap is enforced on what actually arrives.
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* body = static_cast<Body*>(user);
        const size_t n = size * count;
        // An answer of exactly `cap` bytes passes. With a cap of 10 and 8 bytes held, a piece of 2
        // is added and a piece of 3 is refused whole.
        if (body->text.size() + n > body->cap) {
            body->overflow = true;
            return 0;  // aborts the transfer
        }
        body->text.append(data, n);
        return n;
    }

    std::string base_;
    HttpLimits limits_;
    std::string error_;
};

}  // namespace

std::unique_ptr<TableSource> shippedTableSource() { return std::make_unique<ShippedSource>(); }

std::unique_ptr<TableSource> folderTableSource(std::filesystem::path folder) {
    return std::make_unique<FolderSource>(std::move(folder));
}

std::unique_ptr<TableSource> httpTableSource(std::string baseUrl, HttpLimits limits) {
    return std::make_unique<HttpSource>(std::move(baseUrl), limits);
}

std::unique_ptr<TableSource> openTableSource(std::string_view location) {
    // Callers must check for null before they read.
    if (location.empty()) return nullptr;
    if (location.starts_with("http://") || location.starts_with("https://"))
        return httpTableSource(std::string(location));
    return folderTableSource(std::filesystem::path(std::string(location)));
}

}  // namespace eng::tabledb
