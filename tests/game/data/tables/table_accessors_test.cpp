/*
 * Checks the typed row accessors (the D_ classes) and the records MakeRow builds from them against
 * the shipped schema and a small set of fixture CSV files. The Tables fixture starts a headless
 * app and registers a TableDatabase in it as a service; the accessors are static and take no
 * database argument, so they work on whatever the running app holds. A test that needs other data
 * fills in a FixtureSource and passes it to use(), which puts a new database in place of the one
 * from SetUp. The schema test compares only JSON with compiled constants, and the last test runs
 * with no app at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/tabledb/table_database.h"
#include "game/data/tables/table_rows.h"
#include "game/data/tables/tables.h"

namespace {

namespace fs = std::filesystem;
using eng::tabledb::TableDatabase;
using eng::tabledb::TableSource;

const fs::path kSource = VELLUM_SOURCE_DIR;
// Built from kSource, so it has to stay below it: globals in one source file are initialised in
// the order they are defined.
const fs::path kFixtures = kSource / "tests/fixtures/tables";

// Binary mode keeps the line ends as they are stored. A file that cannot be opened gives an empty
// string, not an error, so a caller that must tell the two apart checks for the file first.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped schema with the fixture rows; a test may replace or hide single files.
class FixtureSource final : public TableSource {
public:
    // Maps a file name, as the database asks for it, to the full text to serve. The transparent
    // std::less<> lets read() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> replaced;
    // Checked before the replacements, so a name in both sets counts as missing.
    std::set<std::string, std::less<>> hidden;

    // Tries the hidden names, then the replacements, then the disk. Only schema.json comes from
    // the shipped assets; other names are looked up in the fixture directory. A successful read
    // leaves the error text as it was, so error() tells something only right after a nullopt.
    std::optional<std::string> read(std::string_view name) override {
        if (hidden.contains(name)) {
            error_ = "hidden by the test";
            return std::nullopt;
        }
        if (auto it = replaced.find(name); it != replaced.end()) return it->second;
        const fs::path file =
            name == "schema.json" ? kSource / "assets/tables/schema.json" : kFixtures / std::string(name);
        // Without this check a missing fixture would reach the database as an empty file, since
        // readText does not report a failed open.
        if (!fs::exists(file)) {
            error_ = "no fixture";
            return std::nullopt;
        }
        return readText(file);
    }
    const std::string& error() const override { return error_; }
    std::string describe() const override { return "fixtures"; }

private:
    std::string error_;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own app and
// database and no handle or error count carries over through them.
class Tables : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({})};
    // Not owned: it points at the database registered in app, and use() sets it anew on each call.
    TableDatabase* db = nullptr;

    void SetUp() override { use(std::make_unique<FixtureSource>()); }
    // The log sink is set through a free function and lives outside the fixture, so the silent one
    // from quiet() would otherwise stay in place for the tests that follow.
    void TearDown() override { eng::log::setSink({}); }
    // SetUp has already called this once with the plain fixtures; a test that calls it again must
    // do so before it reads db or takes handles it wants to compare.
    void use(std::unique_ptr<FixtureSource> source) {
        db = &app.setService(std::make_shared<TableDatabase>(std::move(source)));
    }
    // For tests that provoke errors on purpose. Only the log output is dropped; errorCount() and
    // lastError() are read from the database and still show what happened.
    void quiet() {
        eng::log::setSink([](eng::log::Level, std::string_view, std::string_view) {});
    }
};

// Copies the rows out of the callback so that a test can index them after the loop. The order is
// that of the ForEachRow calls, and a table that calls nothing gives an empty vector, which is why
// callers assert the size before indexing.
template <class D>
std::vector<D> allRows() {
    std::vector<D> rows;
    D::ForEachRow([&](const D& r) { rows.push_back(r); });
    return rows;
}

// The ids compiled into the accessors are the shipped ones, column for column.
template <class D>
void expectMatchesSchema(const nlohmann::json& schema, std::size_t position) {
    // The same checks run for ten classes, so a failure has to say which one it belongs to.
    SCOPED_TRACE(D::kClassName);
    const auto& tables = schema["tables"];
    // Guards the index below. A failed ASSERT returns from this helper only, so the calling test
    // still goes on to the next class.
    ASSERT_GT(tables.size(), position);
    const auto& table = tables[position];
    EXPECT_EQ(table["name"], D::kTableName);
    EXPECT_EQ(table["id"], D::kTableId.hex());
    // Each column becomes one string of name, id and type. Comparing the two whole lists finds a
    // missing, extra, reordered or retyped column in a single check, and the failure prints both
    // lists.
    std::vector<std::string> stored, compiled;
    for (const auto& c : table["columns"]) {
        const std::string name = c["name"];
        // These columns are expected to have no entry in kColumns. The regist exception holds for
        // the item table alone; a column of that name elsewhere would be compared and reported.
        if (name == "name" || (table["name"] == "item" && name == "regist")) continue;
        stored.push_back(name + " " + c["id"].get<std::string>() + " " + c["type"].get<std::string>());
    }
    for (const auto& c : D::kColumns)
        compiled.push_back(std::string(c.name) + " " + c.id.hex() + " " + eng::tabledb::columnTypeName(c.type));
    EXPECT_EQ(stored, compiled);
    // The loop skipped the name column, so its place at the front is checked separately.
    EXPECT_EQ(table["columns"][0]["name"], "name");
}

// The number passed with each class is its table's index in the schema, so moving a table within
// the file fails here even if its contents stay the same.
TEST(TableSchema, ShippedFileMatchesTheAccessorsInFactoryOrder) {
    const auto schema = nlohmann::json::parse(readText(kSource / "assets/tables/schema.json"));
    // An added table fails at this count until it gets an accessor class and a line of its own
    // below.
    ASSERT_EQ(schema["tables"].size(), 10u);
    expectMatchesSchema<D_recipe_Material>(schema, 0);
    expectMatchesSchema<D_item>(schema, 1);
    expectMatchesSchema<D_recipe_Craft>(schema, 2);
    expectMatchesSchema<D_card>(schema, 3);
    expectMatchesSchema<D_exp>(schema, 4);
    expectMatchesSchema<D_drop>(schema, 5);
    expectMatchesSchema<D_dungeon>(schema, 6);
    expectMatchesSchema<D_playtime>(schema, 7);
    expectMatchesSchema<D_daily_Reward>(schema, 8);
    expectMatchesSchema<D_quest>(schema, 9);
    // Index 1 is the item table. The helper leaves regist out of its comparison, so this is what
    // holds it to the last place.
    EXPECT_EQ(schema["tables"][1]["columns"].back()["name"], "regist");
}

// The second exp value, 3000000000, is above the int32 maximum of 2147483647, and the third does
// not fit in 32 unsigned bits either, so a narrow read anywhere on the way would change them.
TEST_F(Tables, ForEachRowHandsOutStoredOrderWithWideAndFloatValues) {
    std::vector<std::int32_t> lv;
    std::vector<std::int64_t> exp;
    D_exp::ForEachRow([&](const D_exp& r) {
        lv.push_back(r.GetLv());
        exp.push_back(r.GetExp());
    });
    EXPECT_EQ(lv, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(exp, (std::vector<std::int64_t>{15, 3000000000LL, 9000000000000LL}));

    auto drops = allRows<D_drop>();
    ASSERT_EQ(drops.size(), 2u);
    // 12.5 and 0.25 have exact binary forms, so plain equality is enough here; a value such as 0.1
    // would depend on how it was rounded.
    EXPECT_EQ(drops[0].GetRate(), 12.5f);
    EXPECT_EQ(drops[1].GetRate(), 0.25f);
    EXPECT_EQ(drops[1].GetItem(), 3000002);
    EXPECT_EQ(drops[1].GetStage(), 50);
    EXPECT_EQ(db->errorCount(), 0u);
}

// Every getter reads its own column: the fixture numbers the stat columns 100, 101, ... in order.
TEST_F(Tables, EveryItemAndCardGetterReadsItsOwnColumn) {
    using ItemGetter = std::int32_t (D_item::*)() const;
    // The position in this array is part of the check: entry i must read 100 + i. GetAttack, at
    // index 10, has to return 110. A getter added in the middle shifts the expected value of all
    // those after it, so the fixture columns must change with it.
    const ItemGetter itemStats[] = {&D_item::GetAttackPer,
                                    &D_item::GetDefensePer,
                                    &D_item::GetHitRatePer,
                                    &D_item::GetHpMaxPer,
                                    &D_item::GetMpMaxPer,
                                    &D_item::GetCritDamagePer,
                                    &D_item::GetDamagePer,
                                    &D_item::GetNormalMonsterDamagePer,
                                    &D_item::GetBossMonsterDamagePer,
                                    &D_item::GetIgnoreDefPer,
                                    &D_item::GetAttack,
                                    &D_item::GetDefense,
                                    &D_item::GetHitRate,
                                    &D_item::GetHpMax,
                                    &D_item::GetMpMax,
                                    &D_item::GetCritRate,
                                    &D_item::GetCritDamage,
                                    &D_item::GetDamage,
                                    &D_item::GetSkillDamage,
                                    &D_item::GetNormalMonsterDamage,
                                    &D_item::GetBossMonsterDamage,
                                    &D_item::GetIgnoreDef,
                                    &D_item::GetAttackSpeed,
                                    &D_item::GetMoveSpeed,
                                    &D_item::GetBulletSpeed,
                                    &D_item::GetAvoid,
                                    &D_item::GetExpRate,
                                    &D_item::GetDrop,
                                    &D_item::GetSlowResist,
                                    &D_item::GetStageForce_1,
                                    &D_item::GetHpRateRecover,
                                    &D_item::GetMpRateRecover};
    auto items = allRows<D_item>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetId(), 2000000);
    EXPECT_EQ(items[0].GetTier(), 3);
    // The index is printed on failure because a member function pointer does not show which getter
    // it is.
    for (std::size_t i = 0; i < std::size(itemStats); ++i) EXPECT_EQ((items[0].*itemStats[i])(), 100 + int(i)) << i;

    using CardGetter = std::int32_t (D_card::*)() const;
    // Follows the card columns, which part from the item columns at index 7, where
    // GetSkillDamagePer comes in.
    const CardGetter cardStats[] = {&D_card::GetAttackPer,
                                    &D_card::GetDefensePer,
                                    &D_card::GetHitRatePer,
                                    &D_card::GetHpMaxPer,
                                    &D_card::GetMpMaxPer,
                                    &D_card::GetCritDamagePer,
                                    &D_card::GetDamagePer,
                                    &D_card::GetSkillDamagePer,
                                    &D_card::GetNormalMonsterDamagePer,
                                    &D_card::GetBossMonsterDamagePer,
                                    &D_card::GetIgnoreDefPer,
                                    &D_card::GetExpRate,
                                    &D_card::GetDrop,
                                    &D_card::GetSlowResist,
                                    &D_card::GetStageForce_1,
                                    &D_card::GetStageJump,
                                    &D_card::GetStagePer,
                                    &D_card::GetDoubleChance,
                                    &D_card::GetPotionTime,
                                    &D_card::GetSkillChance};
    auto cards = allRows<D_card>();
    ASSERT_EQ(cards.size(), 3u);
    // The three rows share id and tier and differ in level. The expected value holds both row and
    // column: GetStagePer, index 16, gives 116, 216 and 316. A wrong hundreds digit therefore
    // points to the wrong row, a wrong remainder to the wrong column.
    for (std::size_t row = 0; row < cards.size(); ++row) {
        EXPECT_EQ(cards[row].GetId(), 10);
        EXPECT_EQ(cards[row].GetTier(), 2);
        EXPECT_EQ(cards[row].GetLv(), int(row) + 1);
        for (std::size_t i = 0; i < std::size(cardStats); ++i)
            EXPECT_EQ((cards[row].*cardStats[i])(), int(row + 1) * 100 + int(i)) << row << " " << i;
    }
}

// Row records take each column into the field of its name (`exp` from expRate), whatever the order
// of the columns: the fixture's distinct values show a field filled from a neighbour's column.
TEST_F(Tables, RowRecordsTakeEveryColumnIntoTheFieldOfItsName) {
    auto items = allRows<D_item>();
    ASSERT_FALSE(items.empty());
    const ItemTable item = MakeRow(items[0]);
    EXPECT_EQ(std::tuple(item.id, item.tier, item.type_Big, item.type_Small), std::tuple(2000000, 3, 2, 200));
    EXPECT_EQ(item.icon, "Item/2000000");
    // Each field carries its own expected value, so the order of these pairs does not matter,
    // unlike that of the getter array above. The exp field expects 126, the value that GetExpRate
    // returns at index 26.
    const std::pair<int ItemTable::*, int> itemFields[] = {{&ItemTable::attackPer, 100},
                                                           {&ItemTable::defensePer, 101},
                                                           {&ItemTable::hitRatePer, 102},
                                                           {&ItemTable::hpMaxPer, 103},
                                                           {&ItemTable::mpMaxPer, 104},
                                                           {&ItemTable::critDamagePer, 105},
                                                           {&ItemTable::damagePer, 106},
                                                           {&ItemTable::normalMonsterDamagePer, 107},
                                                           {&ItemTable::bossMonsterDamagePer, 108},
                                                           {&ItemTable::ignoreDefPer, 109},
                                                           {&ItemTable::attack, 110},
                                                           {&ItemTable::defense, 111},
                                                           {&ItemTable::hitRate, 112},
                                                           {&ItemTable::hpMax, 113},
                                                           {&ItemTable::mpMax, 114},
                                                           {&ItemTable::critRate, 115},
                                                           {&ItemTable::critDamage, 116},
                                                           {&ItemTable::damage, 117},
                                                           {&ItemTable::skillDamage, 118},
                                                           {&ItemTable::normalMonsterDamage, 119},
                                                           {&ItemTable::bossMonsterDamage, 120},
                                                           {&ItemTable::ignoreDef, 121},
                                                           {&ItemTable::attackSpeed, 122},
                                                           {&ItemTable::moveSpeed, 123},
                                                           {&ItemTable::bulletSpeed, 124},
                                                           {&ItemTable::avoid, 125},
                                                           {&ItemTable::exp, 126},
                                                           {&ItemTable::drop, 127},
                                                           {&ItemTable::slowResist, 128},
                                                           {&ItemTable::stageForce_1, 129},
                                                           {&ItemTable::hpRateRecover, 130},
                                                           {&ItemTable::mpRateRecover, 131}};
    for (auto [field, want] : itemFields) EXPECT_EQ(item.*field, want) << "the field of column value " << want;

    auto cards = allRows<D_card>();
    ASSERT_EQ(cards.size(), 3u);
    // Taken from the second row on purpose: its values start at 200, so a record filled from the
    // first row would show 100 and up.
    const CardTable card = MakeRow(cards[1]);
    EXPECT_EQ(std::tuple(card.id, card.tier, card.lv), std::tuple(10, 2, 2));
    EXPECT_EQ(card.icon, "Card/10");
    const std::pair<int CardTable::*, int> cardFields[] = {{&CardTable::attackPer, 200},
                                                           {&CardTable::defensePer, 201},
                                                           {&CardTable::hitRatePer, 202},
                                                           {&CardTable::hpMaxPer, 203},
                                                           {&CardTable::mpMaxPer, 204},
                                                           {&CardTable::critDamagePer, 205},
                                                           {&CardTable::damagePer, 206},
                                                           {&CardTable::skillDamagePer, 207},
                                                           {&CardTable::normalMonsterDamagePer, 208},
                                                           {&CardTable::bossMonsterDamagePer, 209},
                                                           {&CardTable::ignoreDefPer, 210},
                                                           {&CardTable::exp, 211},
                                                           {&CardTable::drop, 212},
                                                           {&CardTable::slowResist, 213},
                                                           {&CardTable::stageForce_1, 214},
                                                           {&CardTable::stageJump, 215},
                                                           {&CardTable::stagePer, 216},
                                                           {&CardTable::doubleChance, 217},
                                                           {&CardTable::potionTime, 218},
                                                           {&CardTable::skillChance, 219}};
    for (auto [field, want] : cardFields) EXPECT_EQ(card.*field, want) << "the field of column value " << want;
}

// Where a table has several rows, a later one is read, so an accessor stuck on the first row would
// fail. The size is asserted each time before the row is indexed.
TEST_F(Tables, SmallTablesReadTheirColumns) {
    auto dungeon = allRows<D_dungeon>();
    ASSERT_EQ(dungeon.size(), 1u);
    EXPECT_EQ(std::tuple(dungeon[0].GetStage(), dungeon[0].GetItem(), dungeon[0].GetQuantity()),
              std::tuple(100, 3000001, 2));
    auto playtime = allRows<D_playtime>();
    ASSERT_EQ(playtime.size(), 2u);
    EXPECT_EQ(std::tuple(playtime[1].GetId(), playtime[1].GetRequire(), playtime[1].GetQuantity()),
              std::tuple(2, 30, 1500));
    auto daily = allRows<D_daily_Reward>();
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(std::tuple(daily[1].GetId(), daily[1].GetQuantity()), std::tuple(2, 200));
    auto quest = allRows<D_quest>();
    ASSERT_EQ(quest.size(), 1u);
    EXPECT_EQ(std::tuple(quest[0].GetId(), quest[0].GetRequire(), quest[0].GetQuantity()), std::tuple(1, 10, 50));
    auto craft = allRows<D_recipe_Craft>();
    ASSERT_EQ(craft.size(), 3u);
    EXPECT_EQ(std::tuple(craft[1].GetId(), craft[1].GetItem(), craft[1].GetQuantity(), craft[1].GetTime()),
              std::tuple(2, 2010001, 5, 30));
    auto material = allRows<D_recipe_Material>();
    ASSERT_EQ(material.size(), 4u);
    EXPECT_EQ(std::tuple(material[3].GetId(), material[3].GetItem(), material[3].GetQuantity()),
              std::tuple(3, 3000002, 9));
}

TEST_F(Tables, NameAndRegistValuesDoNotChangeWhatARowReads) {
    auto items = allRows<D_item>();
    ASSERT_EQ(items.size(), 2u);  // the odd quoted name spans lines and is still one row
    EXPECT_EQ(items[1].GetId(), 2000001);
    // This and the next check cover the last and the first stat column. A name or regist text that
    // was split wrongly would shift the values between them and break at least one.
    EXPECT_EQ(items[1].GetMpRateRecover(), items[0].GetMpRateRecover());
    EXPECT_EQ(items[1].GetAttackPer(), items[0].GetAttackPer());
}

// The second pass has to start again at the first row; a position shared between the passes would
// leave the second list empty.
TEST_F(Tables, TwoReadersOfOneTableGetTheSameRowsInTheSameOrder) {
    std::vector<int> machine, craft;
    D_recipe_Craft::ForEachRow([&](const D_recipe_Craft& r) { machine.push_back(r.GetId()); });
    D_recipe_Craft::ForEachRow([&](const D_recipe_Craft& r) { craft.push_back(r.GetId()); });
    EXPECT_EQ(machine, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(machine, craft);
}

TEST_F(Tables, HandlesAreCachedUntilTheRuntimeReplacesThem) {
    const auto* lv = D_exp::GetLvColumn();
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(D_exp::GetLvColumn(), lv);
    // Kept across the refresh below, so that the old handle can be asked whether it was replaced.
    auto table = D_exp::GetTable();
    EXPECT_EQ(D_exp::GetTable(), table);

    // The process id keeps test processes that run at the same time out of each other's directory.
    auto online = fs::temp_directory_path() / ("vellum-accessors-" + std::to_string(::getpid()));
    // A leftover directory with the same name would make the copy throw, since fs::copy does not
    // overwrite existing files by default.
    fs::remove_all(online);
    fs::copy(kFixtures, online);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // refreshFrom reads the file. 4294967296 is 2^32, which would become 0 if it were cut to 32
    // bits.
    std::ofstream(online / "exp.csv") << "name,lv,exp\nonly,77,4294967296\n";
    ASSERT_TRUE(db->refreshFrom(online.string())) << db->refreshError();
    // Removed before the rows are read, so the values below must come from what the refresh has
    // already loaded.
    fs::remove_all(online);

    EXPECT_TRUE(table->deleted());
    // The accessor had cached the old table. It has to notice the replacement by itself, as
    // nothing here tells it to drop the handle.
    EXPECT_NE(D_exp::GetTable(), table);
    auto rows = allRows<D_exp>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetLv(), 77);
    EXPECT_EQ(rows[0].GetExp(), 4294967296LL);
}

TEST_F(Tables, FindFirstAndFindAllFilterAndSort) {
    auto second = D_recipe_Material::FindFirst([](const D_recipe_Material& r) { return r.GetId() == 2; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetQuantity(), 4);
    // No row matches, so the result must test as false.
    EXPECT_FALSE(D_recipe_Material::FindFirst([](const D_recipe_Material& r) { return r.GetId() == 99; }));

    // The result is a reference to a list that the next FindAll on this class fills again, so it
    // has to be read before that call. The row with quantity 9 is the last one stored, so finding
    // it first shows that the comparison sorted the matches in descending order.
    auto& found = D_recipe_Material::FindAll(
        [](const D_recipe_Material& r) { return r.GetItem() == 3000002; }, nullptr,
        [](const D_recipe_Material& a, const D_recipe_Material& b) { return a.GetQuantity() > b.GetQuantity(); });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].GetQuantity(), 9);
    EXPECT_EQ(found[1].GetQuantity(), 1);
    // The shared list is refilled, not appended to.
    EXPECT_EQ(D_recipe_Material::FindAll({}).size(), 4u);
}

TEST_F(Tables, AMissingTableGivesNoRowsAndAnErrorNamingIt) {
    quiet();
    auto source = std::make_unique<FixtureSource>();
    source->hidden.insert("quest.csv");
    // Replaces the database from SetUp, so the missing file is met by a fresh one that has no
    // quest table loaded.
    use(std::move(source));

    int calls = 0;
    D_quest::ForEachRow([&](const D_quest&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(D_quest::GetTable(), nullptr);
    EXPECT_NE(db->lastError().find("quest"), std::string::npos) << db->lastError();

    // The calls above have already raised errors, so the count is taken as a baseline.
    const auto before = db->errorCount();
    EXPECT_EQ(D_quest::GetIdColumn(), nullptr);
    EXPECT_EQ(D_quest::GetIdColumn(), nullptr);
    // A lower bound, because one failed lookup may raise more than one error.
    EXPECT_GE(db->errorCount(), before + 2);  // raised at every call, nothing cached
    // A default-made row with no table behind it reads as 0.
    EXPECT_EQ(D_quest().GetId(), 0);
    EXPECT_EQ(allRows<D_exp>().size(), 3u);  // the other tables are unaffected
}

TEST_F(Tables, AColumnOfAnotherTypeIsATypeError) {
    quiet();
    auto source = std::make_unique<FixtureSource>();
    std::string schema = readText(kSource / "assets/tables/schema.json");
    // Only the first match is changed, and the checks below need it to be the type of the exp
    // column. The 7 in the replacement counts the five letters and both quotes.
    const auto at = schema.find("\"int64\"");
    ASSERT_NE(at, std::string::npos);
    schema.replace(at, 7, "\"int32\"");
    source->replaced["schema.json"] = schema;
    // The fixture's own exp values go beyond 32 bits, so a file whose numbers fit the narrowed
    // column takes its place.
    source->replaced["exp.csv"] = "name,lv,exp\na,1,2\n";
    use(std::move(source));

    auto rows = allRows<D_exp>();
    ASSERT_EQ(rows.size(), 1u);
    // Only the mismatched column is refused: lv still reads 1 from the same row, while exp gives a
    // null handle and 0 in place of the stored 2.
    EXPECT_EQ(rows[0].GetLv(), 1);
    EXPECT_EQ(D_exp::GetExpColumn(), nullptr);
    EXPECT_EQ(rows[0].GetExp(), 0);
    // The message has to name the type found in the schema, not just the column.
    EXPECT_NE(db->lastError().find("int32"), std::string::npos) << db->lastError();
}

TEST_F(Tables, AnEmptyTableCallsNothing) {
    auto source = std::make_unique<FixtureSource>();
    // A header with no rows is a valid table. Unlike the hidden file above, it gives a handle that
    // is not null, so callers can tell an empty table from a missing one.
    source->replaced["dungeon.csv"] = "name,stage,item,quantity\n";
    use(std::move(source));
    int calls = 0;
    D_dungeon::ForEachRow([&](const D_dungeon&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_NE(D_dungeon::GetTable(), nullptr);
}

// Uses plain TEST because the Tables fixture would create an app. The first check stops the test
// if an app from elsewhere is still current, as the null results would then prove nothing.
TEST(TablesWithoutApp, ReadNothingAndDoNotCrash) {
    ASSERT_EQ(eng::App::current(), nullptr);
    EXPECT_EQ(D_card::GetTable(), nullptr);
    int calls = 0;
    D_card::ForEachRow([&](const D_card&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(D_card::GetIdColumn(), nullptr);
}

}  // namespace
