/*
 * Runs one SQLite statement from compiling to finalising through a single owned handle. A
 * statement is prepared once, then used in rounds: bind values, step, read columns while a row is
 * current, and reset before binding again. Parameters count from 1, columns from 0.
 */
#include "platform/sqlite_statement.h"

#include <sqlite3.h>

namespace plat {

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // Releases the statement held so far before taking the other; finalising null does
        // nothing, so an empty target works too.
        sqlite3_finalize(stmt_);
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
}

// SQLITE_TRANSIENT: the text is copied at once, so the caller's buffer may go away before the step.
void Statement::bindText(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
void Statement::bindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::bindNull(int index) { sqlite3_bind_null(stmt_, index); }

int Statement::step() { return sqlite3_step(stmt_); }

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::columnText(int column) const {
    // Text is fetched before its size, because fetching may convert the value and change its byte
    // count. NULL comes back as an empty string, so callers that must tell them apart ask
    // columnType first.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    return data ? std::string(data, size) : std::string();
}

}  // namespace plat
