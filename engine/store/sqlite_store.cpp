#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace eng {
namespace {

// Kinds as stored in the file. These numbers are part of the file format: never renumber them.
enum class StoredKind : int { Int = 1, Float = 2, String = 3 };

// A short wait rides out a moment's lock (a backup tool reading the file) without stalling a frame.
constexpr int kBusyTimeoutMs = 50;

struct Exec {
    const char* sql;
    const char* doing;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, std::string& error) {
    error.clear();
    if (file.empty()) {
        error = "settings store: no file given";
        return nullptr;
    }
    // The player's file: 0600 in a 0700 folder whatever the umask (SQLite's journals take its mode).
    if (std::string why; !preparePrivateFile(file, &why)) {
        error = fmt::format("{}: {}", file.string(), why);
        return nullptr;
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    int rc = sqlite3_open_v2(file.c_str(), &store->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = store->db_ ? store->describe("cannot open")
                           : fmt::format("{}: cannot open: {}", file.string(), sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);

    // SQLite opens lazily: this first read is where a file that is not a database, or one that is
    // locked, shows. Nothing has written to the file yet, and a database that some other program laid
    // out is refused here too, before the journal switch below rewrites its header.
    if (sqlite3_exec(store->db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = store->describe("cannot read");
        return nullptr;
    }
    if (!store->layoutFits(error)) return nullptr;

    const Exec setup[] = {
        {"PRAGMA journal_mode=WAL", "cannot switch to the WAL journal"},
        {"PRAGMA synchronous=FULL", "cannot set synchronous writes"},
        {"CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
         "cannot create the table"},
    };
    for (const Exec& s : setup) {
        if (sqlite3_exec(store->db_, s.sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = store->describe(s.doing);
            return nullptr;
        }
    }
    if (!store->prepareAll(error) || !store->loadAll(error)) return nullptr;
    return store;
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {upsert_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    // Closing checkpoints the WAL into the main file; a failure leaves the WAL for the next open.
    if (db_) sqlite3_close_v2(db_);
}

std::string SqliteStore::describe(std::string_view doing) const {
    return fmt::format("{}: {}: {}", file_.string(), doing, db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool SqliteStore::layoutFits(std::string& error) {
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'", -1,
                                &probe, nullptr);
    const bool exists = rc == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!exists) return true;  // a new or empty file: the table is created below
    probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_OK) return true;
    error = describe("holds a table 'entries' of another layout");
    return false;
}

bool SqliteStore::prepareAll(std::string& error) {
    struct Prep {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Prep preps[] = {
        {&upsert_,
         "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Prep& p : preps) {
        // Kept for the store's lifetime: the upsert runs every frame with a large record.
        if (sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr) != SQLITE_OK) {
            error = describe("cannot prepare statements (unexpected table layout?)");
            return false;
        }
    }
    return true;
}

bool SqliteStore::loadAll(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
        error = describe("cannot read the values");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyData = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyData ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const sqlite3_int64 number = sqlite3_column_int64(select, 2);
        const auto kind = static_cast<StoredKind>(sqlite3_column_int(select, 1));
        const bool known = kind == StoredKind::Int || kind == StoredKind::Float || kind == StoredKind::String;
        if (known && sqlite3_column_type(select, 2) == SQLITE_NULL) {
            // Only an outside edit leaves a NULL (the game writes an empty text as an empty blob).
            // Kept as what it is, so a caller can tell it from a real value and set it aside.
            values_.load(std::move(key), StoredNull{});
            continue;
        }
        switch (kind) {
            case StoredKind::Int: values_.load(std::move(key), static_cast<int>(number)); break;
            case StoredKind::Float:
                values_.load(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
                break;
            case StoredKind::String: {
                const void* blob = sqlite3_column_blob(select, 2);
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
                values_.load(std::move(key), std::string(size ? static_cast<const char*>(blob) : "", size));
                break;
            }
            default:
                // Left in the file untouched: a newer build may know what it is.
                log::warn("store", "{}: skipping key '{}' of unknown kind {}", file_.string(), key,
                          sqlite3_column_int(select, 1));
                break;
        }
    }
    if (rc != SQLITE_DONE) error = describe("cannot read the values");
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SqliteStore::writeOne(std::string_view key, const StoreValue* value) {
    sqlite3_stmt* stmt = value ? upsert_ : delete_;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::Int));
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            // The bit pattern, not a decimal text: every float, NaN payloads included, reads back exactly.
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::Float));
            sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(*f));
        } else if (std::holds_alternative<StoredNull>(*value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::String));
            sqlite3_bind_null(stmt, 3);
        } else {
            // A blob with its length: the bytes go in as they are, NULs and all. data() of an empty
            // string is never null, so an empty text stays an empty blob rather than NULL.
            const auto& s = std::get<std::string>(*value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredKind::String));
            sqlite3_bind_blob64(stmt, 3, s.data(), s.size(), SQLITE_STATIC);
        }
    }
    const bool done = stepOnce(stmt);
    sqlite3_clear_bindings(stmt);  // the bound buffers belong to the map and may move after this
    return done;
}

bool SqliteStore::stepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // Taken before reset and rollback, which may replace the connection's message.
    if (rc != SQLITE_DONE) lastError_ = describe("cannot save");
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SqliteStore::writeDirty() {
    if (!stepOnce(begin_)) return false;
    for (const std::string& key : values_.dirty())
        if (!writeOne(key, values_.find(key))) return false;
    return stepOnce(commit_);
}

bool SqliteStore::save() {
    if (values_.dirty().empty()) {
        lastError_.clear();
        return true;
    }
    if (writeDirty()) {
        values_.clearDirty();
        lastError_.clear();
        previousError_.clear();
        return true;
    }
    const bool repeated = lastError_ == previousError_;
    // A failed statement or a busy COMMIT leaves the transaction open; undo it so the next save
    // starts clean. The changes stay marked and go out with the next successful save.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    // A save is tried every frame while the file stays locked: report each new cause once.
    if (!repeated) log::warn("store", "{}", lastError_);
    previousError_ = lastError_;
    return false;
}

}  // namespace eng
