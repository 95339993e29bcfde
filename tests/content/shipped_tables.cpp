/*
 * Gives the content tests the shipped tables and term files in a form they can check by name.
 * loadTable turns a table name into the id the game's accessors use, asks one shared database for
 * it and copies out the column names; the typed getters then find a column and read a cell.
 * Loading reports trouble through an error text in the result, while reading a cell that does not
 * exist throws. Term files bypass the database and are parsed straight from JSON.
 */
#include "tests/content/shipped_tables.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/tabledb/table_database.h"
#include "engine/tabledb/table_source.h"
#include "game/data/tables/tables.h"

namespace content {
namespace {

// The flag tells a file that could not be opened from one that is empty, since both return empty
// text.
std::string readText(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = bool(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

template <class D>
std::pair<std::string, eng::tabledb::Id128> idOf() {
    // Both values come from the row type itself, so a changed name or id in the game is followed
    // here without an edit.
    return {D::kTableName, D::kTableId};
}

// The ids the game's accessors ask for, so a table the accessors cannot find is missing here too.
const std::map<std::string, eng::tabledb::Id128>& tableIds() {
    static const std::map<std::string, eng::tabledb::Id128> kIds = {
        idOf<D_recipe_Material>(),
        idOf<D_item>(),
        idOf<D_recipe_Craft>(),
        idOf<D_card>(),
        idOf<D_exp>(),
        idOf<D_drop>(),
        idOf<D_dungeon>(),
        idOf<D_playtime>(),
        idOf<D_daily_Reward>(),
        idOf<D_quest>(),
    };
    return kIds;
}

// Finds a column after checking the table, then the row, in that order, because a table that did
// not load has no data to ask. The reference points into the table's data and must not outlive it.
const eng::tabledb::Column& columnOf(const Table& t, std::size_t row, const std::string& col) {
    if (!t.data) throw std::out_of_range("table " + t.name + " is not loaded: " + t.error);
    if (row >= t.data->rowCount()) throw std::out_of_range(t.name + " has no row " + std::to_string(row));
    for (const auto& c : t.data->columns())
        if (c->name() == col) return *c;
    throw std::out_of_range(t.name + " has no column " + col);
}

}  // namespace

std::filesystem::path sourceAssets() { return std::filesystem::path(VELLUM_SOURCE_DIR) / "assets"; }
std::filesystem::path generatedAssets() { return std::filesystem::path(VELLUM_BINARY_DIR) / "assets"; }

const std::vector<std::string>& tableNames() {
    static const std::vector<std::string> kNames = {
        "recipe_Material", "item",     "recipe_Craft", "card", "exp", "drop",
        "dungeon",         "playtime", "daily_Reward", "quest"};
    return kNames;
}

eng::tabledb::TableDatabase& shippedDatabase() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for every test.
    static eng::tabledb::TableDatabase db(eng::tabledb::shippedTableSource());
    return db;
}

// A table that did not load counts as empty, so loops over its rows do nothing; tests that need
// rows have to check for them.
std::size_t Table::rowCount() const { return data ? data->rowCount() : 0; }

int Table::column(const std::string& col) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == col) return int(i);
    return -1;
}

long long Table::integer(std::size_t row, const std::string& col) const {
    using namespace eng::tabledb;
    const Column& c = columnOf(*this, row, col);
    // The type tag decides the cast, so a column is never read as a type it does not have.
    switch (c.type()) {
        case ColumnType::Int32: return static_cast<const Int32Column&>(c).at(row);
        case ColumnType::Int64: return static_cast<const Int64Column&>(c).at(row);
        default: throw std::out_of_range(name + "." + col + " is not an integer column");
    }
}

double Table::real(std::size_t row, const std::string& col) const {
    using namespace eng::tabledb;
    const Column& c = columnOf(*this, row, col);
    if (c.type() == ColumnType::Float32) return static_cast<const Float32Column&>(c).at(row);
    // Whatever is not float32 goes through integer(), which widens whole numbers and throws for
    // other types.
    return double(integer(row, col));
}

Table loadTable(const std::string& name) {
    Table t;
    t.name = name;
    auto id = tableIds().find(name);
    if (id == tableIds().end()) {
        t.error = "no accessor reads a table named " + name;
        return t;
    }
    auto& db = shippedDatabase();
    t.data = db.table(id->second);
    if (!t.data) {
        // Taken right after the failed lookup, before another request to the shared database could
        // replace it.
        t.error = db.lastError();
        return t;
    }
    for (const auto& c : t.data->columns()) t.header.push_back(c->name());
    return t;
}

Terms loadTerms(const std::string& language) {
    Terms terms;
    bool ok = false;
    std::string text = readText(sourceAssets() / "i18n" / (language + ".json"), ok);
    if (!ok) {
        terms.error = "cannot read " + language + ".json";
        return terms;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value and is handled
    // like any other wrong file.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        terms.error = language + ".json is not one JSON object";
        return terms;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Stops at the first value that is not a string. Terms read before it remain in texts, so
        // callers must look at error first.
        if (!it.value().is_string()) {
            terms.error = "term " + it.key() + " is not a text";
            return terms;
        }
        terms.texts[it.key()] = it.value().get<std::string>();
    }
    return terms;
}

}  // namespace content
