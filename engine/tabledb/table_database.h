#pragma once
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/tabledb/id128.h"
#include "engine/tabledb/table.h"
#include "engine/tabledb/table_source.h"

namespace eng {
class App;
}

namespace eng::tabledb {

// The game's fixed data: ten read-only tables served by 128-bit id.
//
// Files (UTF-8), all in one source (shipped: assets/tables/):
//   schema.json    {"tables":[{"name":"card","id":"<32 hex>","columns":[
//                    {"name":"name","id":"<32 hex>","type":"text"},
//                    {"name":"id","id":"<32 hex>","type":"int32"}, ...]}, ...]}
//                  Every table's columns in stored order; the first column is "name" (text);
//                  types are text, int32, int64, float32. Ids are fixed forever once written:
//                  code finds tables and columns by id, so names may change, ids may not.
//   <table>.csv    First line the column names in schema order, then one line per row in stored
//                  order. RFC 4180 quoting ("" inside quotes, commas and line breaks in quoted
//                  fields); LF or CRLF; a leading byte-order mark and blank lines are skipped.
//                  An empty number field reads as 0. Numbers are plain decimal ("-12", "0.25");
//                  int32 values must fit in 32 bits; float32 values must be finite. There is no
//                  row-id column: a row's id is derived from the table id and the row's index.
//
// Loading is lazy: nothing is read until the first table() call, which reads the schema and every
// table file. A file that does not match the schema is an error naming the file, the line and the
// column; that table is then absent, and so is a table whose file is missing. Absent tables are
// reported by name; readers get none and see no rows.
//
// Errors that readers cause (a missing table or column, a column of another type) are "raised":
// counted, kept in lastError() and logged once per message, so a reader's loop over many rows
// cannot flood the log. They never throw.
//
// Main thread only.
class TableDatabase {
public:
    explicit TableDatabase(App& app);                              // the shipped files
    explicit TableDatabase(std::unique_ptr<TableSource> shipped);  // any source (tests, tools)
    ~TableDatabase();  // flags every table and column deleted, so cached handles look again
    TableDatabase(const TableDatabase&) = delete;
    TableDatabase& operator=(const TableDatabase&) = delete;

    // The database of the running App (created on first use), or null when no App runs.
    static TableDatabase* current();

    // The table with this id, loading the database first if needed; null when there is none (raised).
    TableHandle table(Id128 tableId);

    // The column of `table` with this id and value type T. Null, raised, when the table is null,
    // lacks the column or the column holds another type.
    template <class T>
    std::shared_ptr<const TypedColumn<T>> column(const TableHandle& table, Id128 columnId) {
        auto found = findColumnChecked(table, columnId, ColumnTypeOf<T>::value);
        return std::static_pointer_cast<const TypedColumn<T>>(found);
    }

    // Replaces every table with the files of `source`, only when all of them load cleanly against
    // the shipped schema. On any mismatch nothing changes and false is returned with refreshError()
    // naming what did not match. On success the old table and column objects are flagged deleted.
    bool refresh(TableSource& source);
    // The same from a location as openTableSource() reads it (a folder or an http(s) address).
    bool refreshFrom(std::string_view location);
    const std::string& refreshError() const { return refreshError_; }

    bool loaded() const { return loaded_; }
    // Problems found while loading the shipped files, one message each.
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

    void raise(std::string message);
    std::size_t errorCount() const { return errorCount_; }
    const std::string& lastError() const { return lastError_; }

private:
    struct ColumnSchema {
        std::string name;
        Id128 id;
        ColumnType type;
    };
    struct TableSchema {
        std::string name;
        Id128 id;
        std::vector<ColumnSchema> columns;
    };
    using TableMap = std::unordered_map<Id128, TableHandle, Id128Hash>;

    bool ensureSchema();
    void ensureLoaded();
    // Parses one table file against its schema; null with `error` set on the first mismatch.
    static TableHandle parseTable(const TableSchema& schema, std::string_view fileName, std::string_view text,
                                  std::string& error);
    std::shared_ptr<const Column> findColumnChecked(const TableHandle& table, Id128 columnId, ColumnType type);
    const TableSchema* schemaOf(Id128 tableId) const;
    static void markDeleted(TableMap& tables);

    std::unique_ptr<TableSource> shipped_;
    bool schemaTried_ = false;
    bool loaded_ = false;
    std::vector<TableSchema> schema_;
    TableMap tables_;
    std::unordered_map<Id128, std::string, Id128Hash> absentReasons_;
    std::vector<std::string> loadErrors_;
    std::string refreshError_;
    std::size_t errorCount_ = 0;
    std::string lastError_;
    std::set<std::string, std::less<>> logged_;
};

}  // namespace eng::tabledb
