#include "tests/content/shipped_tables.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace content {
namespace {

std::string readText(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = bool(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// RFC 4180: quoted fields may hold commas, doubled quotes and line breaks.
bool splitCsv(const std::string& text, std::vector<std::vector<std::string>>& records, std::string& error) {
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, fieldStarted = false;
    auto endRecord = [&] {
        record.push_back(field);
        field.clear();
        if (!(record.size() == 1 && record[0].empty())) records.push_back(record);
        record.clear();
        fieldStarted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            record.push_back(field), field.clear(), fieldStarted = false;
        } else if (c == '\n') {
            endRecord();
        } else if (c == '\r') {
            continue;
        } else {
            field += c, fieldStarted = true;
        }
    }
    if (quoted) return error = "unclosed quote", false;
    if (fieldStarted || !record.empty()) endRecord();
    return true;
}

}  // namespace

std::filesystem::path sourceAssets() { return std::filesystem::path(VELLUM_SOURCE_DIR) / "assets"; }
std::filesystem::path generatedAssets() { return std::filesystem::path(VELLUM_BINARY_DIR) / "assets"; }

const std::vector<std::string>& tableNames() {
    static const std::vector<std::string> kNames = {"recipe_Material", "item", "recipe_Craft", "card", "exp",
                                                    "drop", "dungeon", "playtime", "daily_Reward", "quest"};
    return kNames;
}

int Table::column(const std::string& col) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == col) return int(i);
    return -1;
}

long long Table::integer(size_t row, const std::string& col) const {
    const std::string& f = rows.at(row).at(size_t(column(col)));
    return f.empty() ? 0 : std::stoll(f);
}

double Table::real(size_t row, const std::string& col) const {
    const std::string& f = rows.at(row).at(size_t(column(col)));
    return f.empty() ? 0.0 : std::stod(f);
}

Table loadTable(const std::string& name) {
    Table t;
    t.name = name;
    bool ok = false;
    std::string text = readText(sourceAssets() / "tables" / (name + ".csv"), ok);
    if (!ok) {
        t.error = "cannot read " + name + ".csv";
        return t;
    }
    std::vector<std::vector<std::string>> records;
    if (!splitCsv(text, records, t.error)) return t;
    if (records.empty()) {
        t.error = "no header";
        return t;
    }
    t.header = records[0];
    t.rows.assign(records.begin() + 1, records.end());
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
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        terms.error = language + ".json is not one JSON object";
        return terms;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) {
            terms.error = "term " + it.key() + " is not a text";
            return terms;
        }
        terms.texts[it.key()] = it.value().get<std::string>();
    }
    return terms;
}

}  // namespace content
