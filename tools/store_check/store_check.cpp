// Checks a data folder the way the crash test needs it: the settings file is a sound database, the
// game's store opens it, and the saved record deciphers and reads whole. Prints what it found, one
// fact per line, and exits 0 when all of it holds, 1 otherwise.
//
//   vellum_store_check DATA_DIR
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "game/data/database.h"
#include "game/data/record_limits.h"
#include "game/data/save_cipher.h"
#include "game/data/save_data.h"

namespace {

// SQLite's own check of every page and index; "ok" is the only good answer.
bool integrityOk(const std::filesystem::path& file, std::string& answer) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    answer.clear();
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) {
            if (!answer.empty()) answer += "; ";
            answer += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        }
    } else {
        answer = sqlite3_errmsg(db);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return answer == "ok";
}

// Copies of records the game could not use, kept under their own keys.
int countSetAside(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int n = -1;
    sqlite3_stmt* q = nullptr;
    const std::string sql = std::string("SELECT count(*) FROM entries WHERE substr(key, 1, ") +
                            std::to_string(std::string(Database::kUnreadablePrefix).size()) + ") = '" +
                            Database::kUnreadablePrefix + "'";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        n = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellum_store_check DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "settings.db";
    if (!std::filesystem::exists(file)) {
        std::printf("store: none\n");  // killed before the first write: nothing to check
        return 0;
    }
    std::string answer;
    const bool sound = integrityOk(file, answer);
    std::printf("integrity: %s\n", answer.c_str());
    if (!sound) return 1;

    std::string error;
    auto store = eng::SqliteStore::open(file, error);
    if (!store) {
        std::printf("store: cannot open: %s\n", error.c_str());
        return 1;
    }
    std::printf("set aside: %d\n", countSetAside(file));

    if (store->kind(Database::kDataKey) == eng::ValueKind::Absent) {
        std::printf("record: none\n");
        return 0;
    }
    if (store->kind(Database::kDataKey) != eng::ValueKind::String) {
        std::printf("record: not a text\n");
        return 1;
    }
    auto json = SaveCipher::FromBuildSettings().DecryptString(store->getString(Database::kDataKey), &error);
    SaveData record;
    std::vector<SkippedMember> skipped;
    if (!json || !ReadSaveJson(*json, record, error, &skipped)) {
        std::printf("record: unreadable: %s\n", error.c_str());
        return 1;
    }
    for (const SkippedMember& s : skipped) std::printf("record: bad member: %s\n", DescribeSkipped(s).c_str());
    const RecordCorrections fixed = FitRecordToLimits(record);
    for (const std::string& line : fixed.clamped) std::printf("record: out of range: %s\n", line.c_str());
    for (const std::string& line : fixed.dropped) std::printf("record: invalid entries: %s\n", line.c_str());
    std::printf("record: readable\nlevel: %d\nstage: %d\nfurthest stage: %d\n", record.stat_Lv, record.stage,
                record.stageMax);
    return skipped.empty() ? 0 : 1;
}
