#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// The rows of the shipped tables that decide a picture: an item's kind and tier, a card's tier and the
// bonus it is known for.
struct ItemRow {
    int id = 0;
    int tier = 1;
    std::map<std::string, int> bonuses;  // only the non-zero columns
};
struct CardRow {
    int id = 0;
    int tier = 1;
    std::string mainBonus;  // first non-zero bonus column of its level-1 row
};
struct Catalog {
    std::vector<ItemRow> items;
    std::vector<CardRow> cards;  // one per card id
};

// Reads item.csv and card.csv of the given folder. A file that cannot be read or a row that does not
// parse is reported on stderr and skipped: the art of the other rows is still written.
Catalog loadCatalog(const std::filesystem::path& tablesDir);

// Collects what the generator writes and remembers every resource path in a manifest.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    void picture(const std::string& resourcePath, const Canvas& grid, int scale);
    void sound(const std::string& resourcePath, const std::vector<float>& samples, int sampleRate);
    void writeManifest() const;
    int failures() const { return failures_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> pictures_, sounds_;
    int failures_ = 0;
};

void drawItems(const Catalog& catalog, Output& out);
void drawCards(const Catalog& catalog, Output& out);
void drawMonsters(Output& out);
void drawMaps(Output& out);
void drawPlayer(Output& out);
void drawEffects(Output& out);
void drawUi(Output& out);
void makeSounds(Output& out);

// Shared by several families: the tier colours and an item icon at its native 16 x 16.
Rgba tierColour(int tier);
Canvas itemIcon(const ItemRow& row);

inline constexpr int kMonsterCount = 24;
inline constexpr int kSampleRate = 22050;

}  // namespace artgen
