#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "engine/store/store_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The settings store in one SQLite file. Every value is read into memory at open and every read is
// served from there; setters change memory and mark the key; save() writes the marked keys in one
// transaction and returns once the write is on disk (WAL journal, synchronous=FULL).
//
// A file that is not a database, or one that another process keeps locked, is reported and left
// exactly as it is: this file holds the player's saved game, so it is never deleted or rewritten to
// "repair" it. Only the main thread may use a store.
class SqliteStore final : public CachedStore {
public:
    // Opens or creates `file`, creating its parent folders. On failure returns null and `error` names
    // the file and the cause.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    bool save() override;
    const std::string& lastError() const override { return lastError_; }

    const std::filesystem::path& file() const { return file_; }

private:
    explicit SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}
    bool layoutFits(std::string& error);
    bool prepareAll(std::string& error);
    bool loadAll(std::string& error);
    bool writeDirty();
    bool writeOne(std::string_view key, const StoreValue* value);
    bool stepOnce(sqlite3_stmt* stmt);                   // steps and resets; on failure sets lastError_
    std::string describe(std::string_view doing) const;  // "<file>: <doing>: <sqlite's reason>"

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string lastError_;
    std::string previousError_;  // of the last failed save, so a lasting cause is logged once
};

}  // namespace eng
