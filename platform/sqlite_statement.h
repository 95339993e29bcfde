#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// One prepared statement, finalised with its owner. Values are only ever bound, never pasted into
// the statement's text. step() and the reads follow SQLite's own rules; reset() also clears the
// bindings, so no bound buffer is read after its owner went away.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept;
    ~Statement();

    // False when the text does not compile; the connection's message says why.
    bool prepare(sqlite3* db, const char* sql);
    explicit operator bool() const { return stmt_ != nullptr; }

    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();

    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace plat
