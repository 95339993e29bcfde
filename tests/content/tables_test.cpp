// Invariants of the shipped tables that the game's rules rely on. A later data change that breaks one
// of them fails here instead of at play time (an endless card draw, a quest row that never shows, a
// recipe whose material can never be had).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "engine/tabledb/table_database.h"
#include "game/data/max.h"
#include "tests/content/shipped_tables.h"
#include "tests/support/case_names.h"

namespace {

using content::Table;

// Loads the tables once for a whole suite and shares them between its tests, which only read them.
// A suite derived from this one runs the same set-up again and replaces the entries with equal
// ones.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A table that fails to load is stored all the same, with its error, so set-up goes on and
        // the first test can report the reason.
        for (const auto& name : content::tableNames()) tables_[name] = content::loadTable(name);
    }
    // Throws for a name that was not loaded, so a misspelt name fails the test instead of adding
    // an empty table.
    static const Table& t(const std::string& name) { return tables_.at(name); }

    static std::set<long long> itemIds() {
        std::set<long long> ids;
        for (size_t r = 0; r < t("item").rowCount(); ++r) ids.insert(t("item").integer(r, "id"));
        return ids;
    }
    // Searches the rows for the id. An unknown id gives the smallest long long, which no check can
    // mistake for a real value.
    static long long itemValue(long long id, const std::string& col) {
        const Table& items = t("item");
        for (size_t r = 0; r < items.rowCount(); ++r)
            if (items.integer(r, "id") == id) return items.integer(r, col);
        return std::numeric_limits<long long>::min();
    }

    static inline std::map<std::string, Table> tables_;
};

// The runtime checks every file against schema.json (header, field count, value types and
// ranges) as it loads; a file it refuses would leave the game without that table.
TEST_F(ShippedTables, TheRuntimeLoadsEveryFileCleanly) {
    // A non-fatal failure per message, so one run lists all the files that were refused.
    for (const auto& error : content::shippedDatabase().loadErrors()) ADD_FAILURE() << error;
    std::ifstream in(content::sourceAssets() / "tables" / "schema.json");
    ASSERT_TRUE(in) << "schema.json missing";
    auto schema = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(schema.is_discarded());
    std::set<std::string> seen;
    for (const auto& table : schema.at("tables")) {
        const std::string name = table.at("name");
        seen.insert(name);
        // Has to be fatal: t(name) below would throw for a table that is not in the map.
        ASSERT_TRUE(tables_.count(name)) << name << " is in the schema but no accessor reads it";
        const Table& data = t(name);
        ASSERT_NE(data.data, nullptr) << data.error;
        std::vector<std::string> cols;
        for (const auto& c : table.at("columns")) cols.push_back(c.at("name"));
        // Compares order as well as names, since other checks take ranges of columns by position.
        EXPECT_EQ(data.header, cols) << name;
    }
    // Each schema name was found among the loaded tables, so equal counts mean equal sets. A
    // schema that left one table out would give 9 against 10.
    EXPECT_EQ(seen.size(), content::tableNames().size());
}

TEST_F(ShippedTables, ItemIdsAreUniqueSevenDigitIdsOfKnownKinds) {
    const Table& items = t("item");
    std::set<long long> ids;
    // The kind is the first three digits of the id: 2000200 / 10000 = 200. Kinds 100 to 109 are
    // the equipment.
    std::set<long long> kinds = {200, 201, 202, 300};
    for (int k = 100; k <= 109; ++k) kinds.insert(k);
    std::map<long long, int> rowsPerKind;
    for (size_t r = 0; r < items.rowCount(); ++r) {
        long long id = items.integer(r, "id");
        EXPECT_TRUE(ids.insert(id).second) << "duplicate item " << id;
        EXPECT_TRUE(id >= 1000000 && id <= 9999999) << id;
        EXPECT_TRUE(kinds.count(id / 10000)) << "item " << id << " has no known kind";
        EXPECT_GE(items.integer(r, "tier"), 1) << id;
        ++rowsPerKind[id / 10000];
    }
    // Indexing the map creates a zero for a kind without rows, so a missing kind is reported too.
    // Each equipment kind needs two items, the others one.
    for (long long k : kinds) EXPECT_GE(rowsPerKind[k], k < 200 ? 2 : 1) << "kind " << k;
}

TEST_F(ShippedTables, ItemsThatTheRulesNameExist) {
    auto ids = itemIds();
    // The new game's item, the tutorial's product, the five dungeon rewards and the developer grant.
    for (long long id :
         {2000000, 2000200, 3000003, 3000004, 3000005, 3000006, 3000007, 1000001, 1010000, 1050000, 3000000})
        EXPECT_TRUE(ids.count(id)) << id;
    // Reads the id back through itemValue; a missing item gives a hugely negative number, which
    // does not divide to 200.
    EXPECT_EQ(itemValue(2000000, "id") / 10000, 200);
    EXPECT_EQ(itemValue(2000200, "id") / 10000, 200);
}

// Equipment counts only while worn (percentages), stat items only when used (flat points), potions
// only when drunk: a bonus in another family would never apply.
TEST_F(ShippedTables, EveryItemGivesSomethingInTheWayItsKindIsUsed) {
    const Table& items = t("item");
    const std::vector<std::string> per = {"attackPer",
                                          "defensePer",
                                          "hitRatePer",
                                          "hpMaxPer",
                                          "mpMaxPer",
                                          "critDamagePer",
                                          "damagePer",
                                          "normalMonsterDamagePer",
                                          "bossMonsterDamagePer",
                                          "ignoreDefPer"};
    std::vector<std::string> flat;
    // Takes the columns from attack to stageForce_1 in stored order, both included. A stat column
    // added between the two is checked without a change here, one added outside them is not.
    for (size_t c = size_t(items.column("attack")); c <= size_t(items.column("stageForce_1")); ++c)
        flat.push_back(items.header[c]);
    // Adds absolute values, so that a bonus of +5 and a penalty of -5 in the same row do not
    // cancel out and look like an item that gives nothing.
    auto sum = [&](size_t r, const std::vector<std::string>& cols) {
        long long s = 0;
        for (const auto& c : cols) s += std::llabs(items.integer(r, c));
        return s;
    };
    for (size_t r = 0; r < items.rowCount(); ++r) {
        long long id = items.integer(r, "id"), kind = id / 10000;
        long long hp = items.integer(r, "hpRateRecover"), mp = items.integer(r, "mpRateRecover");
        if (kind <= 109) {
            EXPECT_GT(sum(r, per), 0) << id;
            EXPECT_EQ(sum(r, flat), 0) << id;
        } else if (kind == 200) {
            EXPECT_GT(sum(r, flat), 0) << id;
            // Stat items are grouped by hundreds: 2000200 gives (2000200 - 2000000) / 100 = 2. The
            // allowed groups 0 to 11 cover ids up to 2001199.
            long long group = (id - 2000000) / 100;
            EXPECT_TRUE(group >= 0 && group <= 11) << id << " outside the filter groups";
        } else if (kind == 201) {
            // The first five digits tell the potions apart: 2010003 / 100 = 20100 restores hp,
            // 2010103 / 100 = 20101 restores mp.
            bool hpPotion = id / 100 == 20100, mpPotion = id / 100 == 20101;
            EXPECT_TRUE(hpPotion || mpPotion) << id;
            // Compares two truths, so it fails both for an hp potion that restores no hp and for
            // an mp potion that does. A potion therefore restores exactly one of the two.
            EXPECT_EQ(hp > 0, hpPotion) << id;
            EXPECT_EQ(mp > 0, mpPotion) << id;
            EXPECT_LE(std::max(hp, mp), 100) << id;
        }
    }
}

TEST_F(ShippedTables, CardLevelsAreStoredOneToFiveWithGrowingBonuses) {
    const Table& cards = t("card");
    ASSERT_GT(cards.rowCount(), 0u);
    // Every column from attackPer to the end is taken as a bonus, so id, lv and tier have to be
    // stored before it.
    const int first = cards.column("attackPer");
    std::set<long long> finished;
    // Steps from card to card in blocks of five rows: 0, 5, 10 and so on. One missing or extra row
    // shifts all later blocks, so the first card reported is the one to look at.
    for (size_t r = 0; r < cards.rowCount(); r += 5) {
        long long id = cards.integer(r, "id");
        EXPECT_TRUE(finished.insert(id).second) << "card " << id << " rows are not together";
        // Fatal, because the loop below reads up to row r + 4.
        ASSERT_LE(r + 5, cards.rowCount()) << "card " << id << " has fewer than five rows";
        long long total1 = 0, total5 = 0;
        for (int lv = 1; lv <= 5; ++lv) {
            size_t row = r + size_t(lv - 1);
            EXPECT_EQ(cards.integer(row, "id"), id);
            EXPECT_EQ(cards.integer(row, "lv"), lv) << "card " << id;
            EXPECT_EQ(cards.integer(row, "tier"), cards.integer(r, "tier")) << "card " << id;
            for (size_t c = size_t(first); c < cards.header.size(); ++c) {
                // Level 1 has no earlier row of the same card to compare with; the row above it
                // belongs to another card or does not exist.
                if (lv > 1) {
                    EXPECT_GE(cards.integer(row, cards.header[c]), cards.integer(row - 1, cards.header[c]))
                        << "card " << id << " " << cards.header[c] << " falls at level " << lv;
                }
                if (lv == 1) total1 += cards.integer(row, cards.header[c]);
                if (lv == 5) total5 += cards.integer(row, cards.header[c]);
            }
        }
        // Single bonuses may stay level, but since none may fall, a larger sum means that at least
        // one grew between levels 1 and 5.
        EXPECT_GT(total5, total1) << "card " << id << " gains nothing by levelling";
    }
}

// The draw picks a tier first, then re-picks within it while the id is 1900 or 2000: a tier without
// another id would never end.
TEST_F(ShippedTables, EveryDrawTierHasDrawableCards) {
    const Table& cards = t("card");
    std::map<long long, std::set<long long>> drawable;
    std::set<long long> all;
    for (size_t r = 0; r < cards.rowCount(); ++r) {
        long long id = cards.integer(r, "id"), tier = cards.integer(r, "tier");
        all.insert(id);
        EXPECT_TRUE(tier >= 1 && tier <= 4) << "card " << id;
        // The two ids are left out here as the draw leaves them out, so a tier holding only 1900
        // counts as empty.
        if (id != 1900 && id != 2000) drawable[tier].insert(id);
    }
    // Asks for two cards per tier, one more than the draw needs in order to end. A tier that no
    // card has gives an empty set and fails.
    for (long long tier = 1; tier <= 4; ++tier) EXPECT_GE(drawable[tier].size(), 2u) << "tier " << tier;
    EXPECT_TRUE(all.count(1900));
    EXPECT_TRUE(all.count(2000));
}

TEST_F(ShippedTables, ExperienceCoversLevelsOneToNinetyNineRising) {
    const Table& exp = t("exp");
    // Fatal, so the loop below runs over exactly the levels 1 to 99.
    ASSERT_EQ(exp.rowCount(), 99u);
    for (size_t r = 0; r < exp.rowCount(); ++r) {
        EXPECT_EQ(exp.integer(r, "lv"), static_cast<long long>(r + 1));
        // Each requirement must be strictly above the one before, and the first above 0. Equal
        // neighbours fail.
        EXPECT_GT(exp.integer(r, "exp"), r == 0 ? 0 : exp.integer(r - 1, "exp")) << "level " << r + 1;
    }
}

TEST_F(ShippedTables, DropsReferToItemsAndStartWithMaterialsAndEquipment) {
    const Table& drops = t("drop");
    auto ids = itemIds();
    bool material = false, equipment = false;
    // Starts at 1, so a first row with stage 0 fails the same check as rows out of order. Several
    // rows may share a stage.
    long long lastStage = 1;
    for (size_t r = 0; r < drops.rowCount(); ++r) {
        long long item = drops.integer(r, "item"), stage = drops.integer(r, "stage");
        double rate = drops.real(r, "rate");
        EXPECT_TRUE(ids.count(item)) << "drop of unknown item " << item;
        EXPECT_GE(stage, lastStage) << "drop row " << r << " rolls before an earlier stage's row";
        lastStage = stage;
        EXPECT_TRUE(rate > 0 && rate <= 100) << "drop row " << r;
        // The first digit gives the family: 3000003 / 1000000 = 3 is a material, 1050000 / 1000000
        // = 1 is equipment. The flags collect over all rows of stage 1, so different rows may
        // supply the two.
        if (stage == 1) material |= item / 1000000 == 3, equipment |= item / 1000000 == 1;
    }
    EXPECT_TRUE(material && equipment) << "stage 1 must drop a material and a piece of equipment";
}

TEST_F(ShippedTables, EveryDungeonRewardHasSeveralRisingStages) {
    const Table& dungeons = t("dungeon");
    auto ids = itemIds();
    std::map<long long, std::vector<long long>> stages;
    for (size_t r = 0; r < dungeons.rowCount(); ++r) {
        long long item = dungeons.integer(r, "item");
        EXPECT_TRUE(ids.count(item)) << item;
        EXPECT_GE(dungeons.integer(r, "quantity"), 1);
        EXPECT_GE(dungeons.integer(r, "stage"), 1);
        // Kept in stored order rather than sorted, because that order is what is checked below.
        stages[item].push_back(dungeons.integer(r, "stage"));
    }
    for (long long reward = 3000003; reward <= 3000007; ++reward) {
        const auto& s = stages[reward];
        EXPECT_GE(s.size(), 2u) << "dungeon tab of " << reward;
        // is_sorted alone lets equal neighbours through, as in 5, 5, 9; adjacent_find catches
        // those, and together they demand a strict rise.
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()) && std::adjacent_find(s.begin(), s.end()) == s.end())
            << "stages of " << reward << " must rise";
    }
}

// Quests are shown by position (the row with id a at place a), daily rewards are looked up by day
// index: both need ids 0, 1, 2, ... in stored order.
struct RewardTableCase {
    const char* name;  // the table's own
    size_t rows;       // 0: any number
};
void PrintTo(const RewardTableCase& c, std::ostream* os) { *os << c.name; }
// Adds the parameter to the fixture through WithParamInterface, because ShippedTables is already a
// Test and TestWithParam would bring in a second one.
class RewardTables : public ShippedTables, public ::testing::WithParamInterface<RewardTableCase> {};
TEST_P(RewardTables, HaveDenseIdsAndCashInTheTensToHundreds) {
    const Table& table = t(GetParam().name);
    ASSERT_GT(table.rowCount(), 0u);
    // The fixed counts hold for quest and daily_Reward; playtime may have any number of rows above
    // zero.
    if (GetParam().rows) { EXPECT_EQ(table.rowCount(), GetParam().rows); }
    for (size_t r = 0; r < table.rowCount(); ++r) {
        // Id equal to row number rules out gaps, repeats and a wrong order in one check.
        EXPECT_EQ(table.integer(r, "id"), static_cast<long long>(r)) << GetParam().name;
        long long cash = table.integer(r, "quantity");
        EXPECT_TRUE(cash >= 10 && cash <= 999) << GetParam().name << " row " << r << " pays " << cash;
        // column gives -1 for a table without this column, which then skips the check instead of
        // throwing.
        if (table.column("require") >= 0) { EXPECT_GE(table.integer(r, "require"), 1); }
    }
}
INSTANTIATE_TEST_SUITE_P(Cash, RewardTables,
                         ::testing::Values(RewardTableCase{"quest", 6}, RewardTableCase{"daily_Reward", 7},
                                           RewardTableCase{"playtime", 0}),
                         test_support::CaseName());

// Every cash reward a day can pay, claimed all in one day on top of a purse that already holds the
// day's card draws, stays under the cash limit: none is ever refused by it in the first day.
TEST_F(ShippedTables, ADayOfEveryCashRewardStaysUnderTheCashLimit) {
    long long day = 0;
    for (size_t r = 0; r < t("quest").rowCount(); ++r) day += t("quest").integer(r, "quantity");
    for (size_t r = 0; r < t("playtime").rowCount(); ++r) day += t("playtime").integer(r, "quantity");
    // Only the largest daily reward is added, not their sum: they are looked up by day, so one day
    // pays one of them.
    long long daily = 0;
    for (size_t r = 0; r < t("daily_Reward").rowCount(); ++r)
        daily = std::max(daily, t("daily_Reward").integer(r, "quantity"));
    // The bar is a tenth of the limit, which leaves the rest for cash the purse already holds.
    EXPECT_LT(day + daily, Max::cash / 10) << "a day pays " << day + daily;
}

// A week of coming back pays more each day: a later day never pays less than the one before it.
TEST_F(ShippedTables, DailyRewardsNeverFallFromOneDayToTheNext) {
    const Table& d = t("daily_Reward");
    // Equal rewards on neighbouring days are allowed. The loop starts at the second row, and r + 1
    // counts days from 1 in the message.
    for (size_t r = 1; r < d.rowCount(); ++r)
        EXPECT_GE(d.integer(r, "quantity"), d.integer(r - 1, "quantity")) << "day " << r + 1;
}

TEST_F(ShippedTables, PlaytimeRequirementsRiseWithinADay) {
    const Table& p = t("playtime");
    for (size_t r = 1; r < p.rowCount(); ++r) EXPECT_GT(p.integer(r, "require"), p.integer(r - 1, "require"));
    // After the strict rise above, the last row holds the largest requirement, so checking it
    // alone is enough. In an empty table the index wraps round and integer() throws, which fails
    // the test as well.
    EXPECT_LE(p.integer(p.rowCount() - 1, "require"), 1440) << "today's minutes stop at 1440";
}

TEST_F(ShippedTables, RecipesAreWellFormed) {
    const Table& craft = t("recipe_Craft");
    const Table& mats = t("recipe_Material");
    auto ids = itemIds();
    // Recipe id to product. It is filled first, since the material lines below are checked against
    // it.
    std::map<long long, long long> productOf;
    for (size_t r = 0; r < craft.rowCount(); ++r) {
        long long id = craft.integer(r, "id");
        EXPECT_TRUE(productOf.emplace(id, craft.integer(r, "item")).second) << "recipe id " << id << " repeats";
        EXPECT_TRUE(ids.count(craft.integer(r, "item"))) << "recipe " << id;
        EXPECT_GE(craft.integer(r, "quantity"), 1) << "recipe " << id;
        EXPECT_GE(craft.integer(r, "time"), 1) << "recipe " << id;
    }
    std::set<std::pair<long long, long long>> lines;
    std::map<long long, int> lineCount;
    for (size_t r = 0; r < mats.rowCount(); ++r) {
        long long id = mats.integer(r, "id"), item = mats.integer(r, "item");
        EXPECT_TRUE(productOf.count(id)) << "material line of unknown recipe " << id;
        EXPECT_TRUE(ids.count(item)) << "recipe " << id << " needs unknown item " << item;
        EXPECT_GE(mats.integer(r, "quantity"), 1) << "recipe " << id;
        // One line per recipe and item: a second one is an error even with another quantity.
        EXPECT_TRUE(lines.emplace(id, item).second) << "recipe " << id << " lists " << item << " twice";
        // Rules out just the direct loop of a recipe that needs what it makes. Longer loops show
        // up in EveryRecipeMaterialCanBeObtained.
        EXPECT_NE(productOf[id], item) << "recipe " << id << " consumes its own product";
        ++lineCount[id];
    }
    // A recipe without material lines gets a fresh zero from the map and fails here.
    for (const auto& [id, product] : productOf) EXPECT_GE(lineCount[id], 1) << "recipe " << id << " is free";
}

TEST_F(ShippedTables, RecipesCoverTheTutorialPotionsStatItemsAndEquipment) {
    const Table& craft = t("recipe_Craft");
    std::set<long long> kinds, products;
    for (size_t r = 0; r < craft.rowCount(); ++r) {
        products.insert(craft.integer(r, "item"));
        // Kinds are derived from the products as in the item checks, so one recipe per kind is
        // enough to pass.
        kinds.insert(craft.integer(r, "item") / 10000);
    }
    EXPECT_TRUE(products.count(2000200));
    EXPECT_TRUE(kinds.count(200) && kinds.count(201));
    for (int k = 100; k <= 109; ++k) EXPECT_TRUE(kinds.count(k)) << "no recipe makes equipment kind " << k;
}

// Every material a recipe asks for can be had: it drops, a dungeon pays it, or a recipe makes it
// from things that can be had. The tutorial's craft must work from what stage 1 drops.
TEST_F(ShippedTables, EveryRecipeMaterialCanBeObtained) {
    const Table& craft = t("recipe_Craft");
    const Table& mats = t("recipe_Material");
    std::set<long long> obtainable;
    const Table& drops = t("drop");
    // Kept apart from obtainable, because the tutorial's craft has to work from these drops alone.
    std::set<long long> stageOneDrops;
    for (size_t r = 0; r < drops.rowCount(); ++r) {
        obtainable.insert(drops.integer(r, "item"));
        if (drops.integer(r, "stage") == 1) stageOneDrops.insert(drops.integer(r, "item"));
    }
    for (size_t r = 0; r < t("dungeon").rowCount(); ++r) obtainable.insert(t("dungeon").integer(r, "item"));
    std::map<long long, std::vector<long long>> needs;  // recipe -> materials
    for (size_t r = 0; r < mats.rowCount(); ++r) needs[mats.integer(r, "id")].push_back(mats.integer(r, "item"));
    // Repeats until a pass adds nothing, because a recipe may be stored before the one that makes
    // its material. If C needs B, B needs the dropped A, and C is stored first, pass one adds B,
    // pass two adds C and pass three ends the loop. It does end, since another pass requires a new
    // product and there are finitely many.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t r = 0; r < craft.rowCount(); ++r) {
            const auto& m = needs[craft.integer(r, "id")];
            bool ok = std::all_of(m.begin(), m.end(), [&](long long i) { return obtainable.count(i) > 0; });
            // The product is inserted only when all materials are there, and only a first
            // insertion counts as growth. Two recipes that need each other's product, with no
            // other source, are thus never added.
            if (ok && obtainable.insert(craft.integer(r, "item")).second) grew = true;
        }
    }
    for (size_t r = 0; r < mats.rowCount(); ++r)
        EXPECT_TRUE(obtainable.count(mats.integer(r, "item")))
            << "recipe " << mats.integer(r, "id") << " needs " << mats.integer(r, "item") << ", which nothing gives";
    for (size_t r = 0; r < craft.rowCount(); ++r) {
        // Checks every recipe that makes the tutorial's product, not just the first. A material
        // crafted from stage 1 drops does not count; it has to drop itself.
        if (craft.integer(r, "item") != 2000200) continue;
        for (long long m : needs[craft.integer(r, "id")])
            EXPECT_TRUE(stageOneDrops.count(m)) << "the tutorial's craft needs " << m << ", not dropped on stage 1";
    }
}

}  // namespace
