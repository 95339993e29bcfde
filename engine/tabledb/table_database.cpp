/*
 * Reads the schema and the CSV files from a source, checks one against the other and serves the
 * resulting tables by id. The first table() call runs ensureLoaded(), which gets the schema
 * through ensureSchema() and then hands each file to parseTable(). refresh() puts another source
 * through the same parser and the same schema, and swaps the whole table map only after the last
 * file has parsed. Load problems collect in loadErrors_, refresh problems in refreshError_, and
 * mistakes by readers go through raise().
 */
#include "engine/tabledb/table_database.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/tabledb/csv_reader.h"

namespace eng::tabledb {
namespace {

constexpr std::string_view kLog = "tabledb";
constexpr std::string_view kSchemaFile = "schema.json";

// Matches exactly, case included. These names are the same ones columnTypeName() prints, so a new
// type has to be added in both places.
std::optional<ColumnType> parseType(std::string_view s) {
    if (s == "text") return ColumnType::Text;
    if (s == "int32") return ColumnType::Int32;
    if (s == "int64") return ColumnType::Int64;
    if (s == "float32") return ColumnType::Float32;
    return std::nullopt;
}

template <class T>
bool parseInteger(std::string_view s, T& out) {
    if (s.empty()) {
        out = 0;
        return true;
    }
    // from_chars stops at the first character it can't use and still reports success, so the end
    // has to be compared too: "12x" parses as 12 but ends one character early and is refused.
    // Leading spaces and a plus sign are refused as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) {
        out = 0.0f;
        return true;
    }
    // from_chars accepts "inf" and "nan" as valid floats, so it takes the isfinite test to turn
    // them away.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A drop chance of NaN or infinity would poison every roll that reads it.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Values of one column while a file is read.
struct ColumnBuilder {
    // Picks which one of the four vectors add() fills and build() takes; the other three stay
    // empty.
    ColumnType type;
    std::vector<std::string> text;
    std::vector<std::int32_t> i32;
    std::vector<std::int64_t> i64;
    std::vector<float> f32;

    // False when `value` is not of the column's type; `why` says how it fails.
    bool add(std::string_view value, std::string& why) {
        switch (type) {
            case ColumnType::Text: text.emplace_back(value); return true;
            case ColumnType::Int32: {
                // Read as 64 bits first so the message can tell a number that is too big from text
                // that is no number: "3000000000" parses, exceeds 2147483647 and is reported as
                // out of range. A number too big even for 64 bits gets the "not an int32" message.
                std::int64_t wide = 0;
                if (!parseInteger(value, wide)) {
                    why = fmt::format("'{}' is not an int32", value);
                    return false;
                }
                if (wide < std::numeric_limits<std::int32_t>::min() ||
                    wide > std::numeric_limits<std::int32_t>::max()) {
                    why = fmt::format("'{}' is outside the int32 range", value);
                    return false;
                }
                i32.push_back(std::int32_t(wide));
                return true;
            }
            case ColumnType::Int64: {
                std::int64_t v = 0;
                if (!parseInteger(value, v)) {
                    why = fmt::format("'{}' is not an int64", value);
                    return false;
                }
                i64.push_back(v);
                return true;
            }
            case ColumnType::Float32: {
                float v = 0.0f;
                if (!parseFloat(value, v)) {
                    why = fmt::format("'{}' is not a finite float32", value);
                    return false;
                }
                f32.push_back(v);
                return true;
            }
        }
        return false;
    }

    // Moves the collected values into the column, so a builder can be built from only once.
    std::shared_ptr<Column> build(Id128 id, const std::string& name) {
        switch (type) {
            case ColumnType::Text: return std::make_shared<TextColumn>(id, name, std::move(text));
            case ColumnType::Int32: return std::make_shared<Int32Column>(id, name, std::move(i32));
            case ColumnType::Int64: return std::make_shared<Int64Column>(id, name, std::move(i64));
            case ColumnType::Float32: return std::make_shared<Float32Column>(id, name, std::move(f32));
        }
        return nullptr;
    }
};

}  // namespace

TableDatabase::TableDatabase(App&) : TableDatabase(shippedTableSource()) {}

// Reads nothing yet. A null source is accepted here and becomes a load error in ensureSchema().
TableDatabase::TableDatabase(std::unique_ptr<TableSource> shipped) : shipped_(std::move(shipped)) {}

TableDatabase::~TableDatabase() { markDeleted(tables_); }

TableDatabase* TableDatabase::current() {
    App* app = App::current();
    return app ? &app->service<TableDatabase>() : nullptr;
}

// Every call counts, but a message is logged only the first time: 100 raises of one text add 100
// to errorCount_ and one line to the log. logged_ keeps each distinct text, so a message that
// varies by row would defeat the limit. The move comes last because the set and the log still need
// the text.
void TableDatabase::raise(std::string message) {
    ++errorCount_;
    if (logged_.insert(message).second) log::error(kLog, "{}", message);
    lastError_ = std::move(message);
}

// Expects no null handles in the map; ensureLoaded() and refresh() store a table only after
// checking it.
void TableDatabase::markDeleted(TableMap& tables) {
    for (auto& [id, table] : tables) table->markDeleted();
}

const TableDatabase::TableSchema* TableDatabase::schemaOf(Id128 tableId) const {
    for (const auto& t : schema_)
        if (t.id == tableId) return &t;
    return nullptr;
}

bool TableDatabase::ensureSchema() {
    // A loaded schema has at least one table, so an empty schema_ after the first try means it
    // failed. The failure is remembered and the file is not read again.
    if (schemaTried_) return !schema_.empty();
    schemaTried_ = true;
    // Records and logs the reason, then returns false so that each check below can leave with a
    // single return.
    auto fail = [&](const std::string& why) {
        schema_.clear();
        loadErrors_.push_back(
            fmt::format("{} ({}): {}", kSchemaFile, shipped_ ? shipped_->describe() : "no source", why));
        log::error(kLog, "{}", loadErrors_.back());
        return false;
    };
    if (!shipped_) return fail("no table source");
    auto text = shipped_->read(kSchemaFile);
    if (!text) return fail(shipped_->error());

    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("tables") || !json["tables"].is_array())
        return fail("not a JSON object with a \"tables\" array");
    // Filled on the side and moved into schema_ only when complete, so a schema that fails halfway
    // leaves no tables behind.
    std::vector<TableSchema> tables;
    // One set for table and column ids together: an id used twice anywhere in the schema is
    // refused, even a column repeating the id of its own table.
    std::set<Id128> ids;
    for (const auto& t : json["tables"]) {
        // The kinds are tested before any get<>(), which would throw on a value of another type.
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || !t.contains("id") ||
            !t["id"].is_string() || !t.contains("columns") || !t["columns"].is_array())
            return fail("a table needs a name, an id and a columns array");
        TableSchema table{t["name"].get<std::string>(), {}, {}};
        auto id = Id128::parse(t["id"].get<std::string>());
        if (!id || !ids.insert(*id).second)
            return fail(fmt::format("table '{}': id missing, malformed or repeated", table.name));
        table.id = *id;
        for (const auto& c : t["columns"]) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("id") ||
                !c["id"].is_string() || !c.contains("type") || !c["type"].is_string())
                return fail(fmt::format("table '{}': a column needs a name, an id and a type", table.name));
            const auto name = c["name"].get<std::string>();
            auto cid = Id128::parse(c["id"].get<std::string>());
            auto type = parseType(c["type"].get<std::string>());
            if (!cid || !ids.insert(*cid).second)
                return fail(
                    fmt::format("table '{}', column '{}': id missing, malformed or repeated", table.name, name));
            if (!type) return fail(fmt::format("table '{}', column '{}': unknown type", table.name, name));
            table.columns.push_back({name, *cid, *type});
        }
        // The empty test has to come first, since columns[0] does not exist in a table without
        // columns.
        if (table.columns.empty() || table.columns[0].name != "name" || table.columns[0].type != ColumnType::Text)
            return fail(fmt::format("table '{}': the first column must be \"name\" of type text", table.name));
        tables.push_back(std::move(table));
    }
    if (tables.empty()) return fail("no tables");
    schema_ = std::move(tables);
    return true;
}

// Checks the header first, then converts row by row, and gives up at the first mismatch, so a
// table is either complete or not created at all. The error starts with the file name because
// callers store and log it as it is.
TableHandle TableDatabase::parseTable(const TableSchema& schema, std::string_view fileName, std::string_view text,
                                      std::string& error) {
    std::vector<CsvRecord> records;
    std::string why;
    if (!readCsv(text, records, why)) {
        error = fmt::format("{}: {}", fileName, why);
        return nullptr;
    }
    const std::size_t width = schema.columns.size();
    if (records.empty()) {
        error = fmt::format("{}: line 1: no header line", fileName);
        return nullptr;
    }
    const auto& header = records[0];
    // Has to come before the name check, which indexes the header's fields up to the schema's
    // width.
    if (header.fields.size() != width) {
        error = fmt::format("{}: line {}: header has {} columns, the schema has {}", fileName, header.line,
                            header.fields.size(), width);
        return nullptr;
    }
    // Names must match in order as well as in spelling, because values are later assigned to
    // columns by position alone. The message counts columns from 1, so index 2 is reported as
    // column 3.
    for (std::size_t c = 0; c < width; ++c)
        if (header.fields[c] != schema.columns[c].name) {
            error = fmt::format("{}: line {}: column {} is '{}', the schema has '{}'", fileName, header.line, c + 1,
                                header.fields[c], schema.columns[c].name);
            return nullptr;
        }

    // One builder per schema column in the same order, so index c means the same column in the
    // builders, the schema and the fields of a record.
    std::vector<ColumnBuilder> builders;
    for (const auto& c : schema.columns) builders.push_back({c.type, {}, {}, {}, {}});
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& rec = records[r];
        // Refusing short and long rows here keeps the columns equally long: each row then adds
        // exactly one value to every builder.
        if (rec.fields.size() != width) {
            error =
                fmt::format("{}: line {}: {} fields, the header has {}", fileName, rec.line, rec.fields.size(), width);
            return nullptr;
        }
        for (std::size_t c = 0; c < width; ++c)
            if (!builders[c].add(rec.fields[c], why)) {
                error = fmt::format("{}: line {}: column '{}': {}", fileName, rec.line, schema.columns[c].name, why);
                return nullptr;
            }
    }
    std::vector<std::shared_ptr<Column>> columns;
    for (std::size_t c = 0; c < width; ++c)
        columns.push_back(builders[c].build(schema.columns[c].id, schema.columns[c].name));
    // The header is not a row, hence the minus one. A file with only a header gives a loaded table
    // of zero rows, not an absent one.
    return std::make_shared<Table>(schema.id, schema.name, records.size() - 1, std::move(columns));
}

void TableDatabase::ensureLoaded() {
    if (loaded_) return;
    // Set before the work, so a failed load is not tried again on each table() call. loaded()
    // therefore tells that loading was attempted, not that it succeeded.
    loaded_ = true;
    if (!ensureSchema()) return;
    // A bad file costs only its own table; the loop goes on with the others.
    for (const auto& schema : schema_) {
        const std::string file = schema.name + ".csv";
        std::string error;
        TableHandle table;
        if (auto text = shipped_->read(file)) table = parseTable(schema, file, *text, error);
        else error = fmt::format("{}: {}", file, shipped_->error());
        if (table) {
            tables_[schema.id] = std::move(table);
        } else {
            // Kept by id as well as in the list, so that table() can later repeat the exact cause
            // to whoever asks for this table.
            absentReasons_[schema.id] = error;
            loadErrors_.push_back(error);
            log::error(kLog, "{}", error);
        }
    }
}

TableHandle TableDatabase::table(Id128 tableId) {
    ensureLoaded();
    if (auto it = tables_.find(tableId); it != tables_.end()) return it->second;
    // Tells a known table that failed to load from an id the schema lacks. When the schema itself
    // failed, schema_ is empty and every id takes the second path; the cause is then in
    // loadErrors().
    if (const TableSchema* s = schemaOf(tableId)) {
        auto reason = absentReasons_.find(tableId);
        raise(fmt::format("table '{}' is not loaded: {}", s->name,
                          reason != absentReasons_.end() ? reason->second : "no data"));
    } else {
        raise(fmt::format("no table with id {} in the table database", tableId.hex()));
    }
    return nullptr;
}

// column<T>() casts the result without a check of its own, so the type comparison here is what
// keeps a column from being read as another type. The null test comes first because the later
// steps use the table.
std::shared_ptr<const Column> TableDatabase::findColumnChecked(const TableHandle& table, Id128 columnId,
                                                               ColumnType type) {
    if (!table) {
        raise(fmt::format("column {} asked of a table that is not loaded", columnId.hex()));
        return nullptr;
    }
    auto column = table->findColumn(columnId);
    if (!column) {
        raise(fmt::format("table '{}' has no column with id {}", table->name(), columnId.hex()));
        return nullptr;
    }
    if (column->type() != type) {
        raise(fmt::format("table '{}', column '{}' holds {}, read as {}", table->name(), column->name(),
                          columnTypeName(column->type()), columnTypeName(type)));
        return nullptr;
    }
    return column;
}

bool TableDatabase::refresh(TableSource& source) {
    refreshError_.clear();
    // The shipped schema is what the new files are checked against, so it has to be loaded first.
    // Shipped tables that failed to load don't stop a refresh; only a missing schema does.
    ensureLoaded();
    if (schema_.empty()) {
        refreshError_ = "refresh refused: the shipped schema did not load";
        log::error(kLog, "{}", refreshError_);
        return false;
    }
    // The new tables gather here while tables_ stays untouched, so returning early from the loop
    // leaves readers with what they had.
    TableMap fresh;
    for (const auto& schema : schema_) {
        const std::string file = schema.name + ".csv";
        std::string error;
        TableHandle table;
        if (auto text = source.read(file)) table = parseTable(schema, file, *text, error);
        else error = fmt::format("{}: {}", file, source.error());
        if (!table) {
            refreshError_ = fmt::format("refresh from {} refused, shipped tables kept: {}", source.describe(), error);
            log::error(kLog, "{}", refreshError_);
            return false;
        }
        fresh[schema.id] = std::move(table);
    }
    // Flag the old tables before the swap: afterwards tables_ holds the new ones, and the old ones
    // may live on only in readers' handles.
    markDeleted(tables_);
    tables_ = std::move(fresh);
    // Every table in the schema is now present, so the old reasons no longer apply. loadErrors_
    // stays, as it describes the shipped files.
    absentReasons_.clear();
    log::info(kLog, "tables refreshed from {}", source.describe());
    return true;
}

bool TableDatabase::refreshFrom(std::string_view location) {
    auto source = openTableSource(location);
    if (!source) {
        refreshError_ = "refresh refused: no source given";
        log::error(kLog, "{}", refreshError_);
        return false;
    }
    // The source is needed only during this call, as the parsed tables hold their own copies of
    // the values.
    return refresh(*source);
}

}  // namespace eng::tabledb
