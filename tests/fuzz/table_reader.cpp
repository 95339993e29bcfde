// A table file as the online refresh may bring it: the first byte picks which of the shipped tables
// it replaces, the rest is its text. The refresh must take it or refuse it whole, never crash, and a
// refused refresh leaves the shipped tables in place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/tabledb/table_database.h"
#include "engine/tabledb/table_source.h"

namespace {

constexpr const char* kTables[] = {"card", "daily_Reward", "drop",  "dungeon",      "exp",
                                   "item", "playtime",     "quest", "recipe_Craft", "recipe_Material"};

// The shipped files, with one of them replaced.
class OneFileReplaced final : public eng::tabledb::TableSource {
public:
    OneFileReplaced(eng::tabledb::TableSource& shipped, std::string file, std::string text)
        : shipped_(shipped), file_(std::move(file)), text_(std::move(text)) {}
    std::optional<std::string> read(std::string_view fileName) override {
        if (fileName == file_) return text_;
        return shipped_.read(fileName);
    }
    const std::string& error() const override { return shipped_.error(); }
    std::string describe() const override { return "fuzz input"; }

private:
    eng::tabledb::TableSource& shipped_;
    std::string file_;
    std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const bool quiet = [] {
        eng::log::setSink([](eng::log::Level, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const std::filesystem::path folder = std::filesystem::path(VELLUM_SOURCE_DIR) / "assets" / "tables";
    static auto shipped = eng::tabledb::folderTableSource(folder);
    static eng::tabledb::TableDatabase db(eng::tabledb::folderTableSource(folder));
    const std::string file = std::string(kTables[data[0] % std::size(kTables)]) + ".csv";
    OneFileReplaced source(*shipped, file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const bool taken = db.refresh(source);
    if (!taken && db.refreshError().empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
