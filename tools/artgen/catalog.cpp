/*
 * Turns the two CSV tables into the catalog that the drawing code works from, and writes finished
 * pictures and clips below the output root. Tables are split into text fields first and converted
 * to numbers row by row, so one bad row costs only itself. Each picture or sound is encoded,
 * written if its bytes changed, and its path remembered. The manifest is built from those
 * remembered paths, so it has to be written after the last of them.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/artgen/artgen.h"
#include "tools/artgen/encoders.h"

namespace artgen {
namespace {

// RFC 4180 records; enough for the shipped tables (quoted names may hold commas and quotes).
std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read %s\n", file.string().c_str());
        // With no rows, not even a header, the loops in loadCatalog do nothing.
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // One row is open from the start, so rows.back() is valid for the first field.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    // any notes that the current line has held text or an opening quote. It lets a last line
    // without a line break keep a final empty field.
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b; a single one
            // ends the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true, any = true;
        } else if (c == ',') {
            rows.back().push_back(field), field.clear();
        } else if (c == '\n' || c == '\r') {
            // Takes \r\n as one line end, so it does not produce an extra row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.back().push_back(field), field.clear();
            rows.emplace_back();
            any = false;
        } else {
            field += c, any = true;
        }
    }
    if (any || !field.empty()) rows.back().push_back(field);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// An empty field counts as 0. Text after the number, as in 12x, fails the length check, and stol
// throws on text without a number or too large for a long.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return out = 0, true;
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        if (used != s.size()) return false;
        out = int(v);
        return true;
    } catch (...) { return false; }
}

}  // namespace

Catalog loadCatalog(const std::filesystem::path& tablesDir) {
    Catalog cat;
    auto items = readCsv(tablesDir / "item.csv");
    for (size_t r = 1; r < items.size(); ++r) {
        const auto& row = items[r];
        if (row.size() != items[0].size()) {
            std::fprintf(stderr, "artgen: item.csv line %zu has %zu fields, skipped\n", r + 1, row.size());
            continue;
        }
        ItemRow it;
        bool ok = toInt(row[1], it.id) && toInt(row[2], it.tier);
        for (size_t c = 3; ok && c < row.size(); ++c) {
            int v = 0;
            ok = toInt(row[c], v);
            if (v != 0 && items[0][c] != "regist") it.bonuses[items[0][c]] = v;
        }
        if (!ok) {
            std::fprintf(stderr, "artgen: item.csv line %zu does not parse, skipped\n", r + 1);
            continue;
        }
        cat.items.push_back(it);
    }
    auto cards = readCsv(tablesDir / "card.csv");
    for (size_t r = 1; r < cards.size(); ++r) {
        const auto& row = cards[r];
        int id = 0, tier = 0, lv = 0;
        if (row.size() != cards[0].size() || !toInt(row[1], id) || !toInt(row[2], tier) || !toInt(row[3], lv)) {
            std::fprintf(stderr, "artgen: card.csv line %zu does not parse, skipped\n", r + 1);
            continue;
        }
        bool known = false;
        // The first row of an id decides its tier and bonus; later rows with that id are passed
        // over, so row order in the table matters.
        for (const auto& c : cat.cards) known = known || c.id == id;
        if (known) continue;
        CardRow card{id, tier, ""};
        for (size_t c = 4; c < row.size() && card.mainBonus.empty(); ++c) {
            int v = 0;
            // A column that does not parse is passed over here, while in item.csv it rejects the
            // row. If all are zero the name stays empty.
            if (toInt(row[c], v) && v != 0) card.mainBonus = cards[0][c];
        }
        cat.cards.push_back(card);
    }
    return cat;
}

void Output::picture(const std::string& resourcePath, const Canvas& grid, int scale) {
    Canvas big = scale > 1 ? grid.scaled(scale) : grid;
    if (!writeFileIfChanged(root_ / (resourcePath + ".png"), encodePng(big))) {
        std::fprintf(stderr, "artgen: cannot write %s.png\n", resourcePath.c_str());
        ++failures_;
    }
    pictures_.push_back(resourcePath);
}

void Output::sound(const std::string& resourcePath, const std::vector<float>& samples, int sampleRate) {
    if (!writeFileIfChanged(root_ / (resourcePath + ".wav"), encodeWav(samples, sampleRate))) {
        std::fprintf(stderr, "artgen: cannot write %s.wav\n", resourcePath.c_str());
        ++failures_;
    }
    sounds_.push_back(resourcePath);
}

// Paths appear in the order they were produced, pictures before sounds, so the same run gives the
// same bytes.
void Output::writeManifest() const {
    std::string text;
    for (const auto& p : pictures_) text += "picture " + p + "\n";
    for (const auto& s : sounds_) text += "sound " + s + "\n";
    if (!writeFileIfChanged(root_ / "artgen-manifest.txt", std::vector<uint8_t>(text.begin(), text.end())))
        std::fprintf(stderr, "artgen: cannot write the manifest\n");
}

}  // namespace artgen
