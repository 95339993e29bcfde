// Bad saved records through the whole game: each one starts a sane game in its first frame, with the
// original set aside where something of it could not be used, and the player told so in a pop-up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/data/max.h"
#include "game/data/record_limits.h"
#include "game/data/save_cipher.h"
#include "game/data/sm.h"
#include "game/items/inventory.h"
#include "game/items/item.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

// The test derives its expectations from this value: loaded() is false only for NewGame,
// unreadableKey() is empty only for Loaded, and the pop-up's wording tells LoadedPartly from
// NewGame. A number that is merely out of range is pulled back and still counts as Loaded.
enum class Outcome {
    Loaded,        // the record loads; nothing of it was lost, so nothing is set aside
    LoadedPartly,  // the record loads less what could not be used; the original is set aside
    NewGame,       // nothing could be loaded; the original is set aside and a new game starts
};

// One row of the table. `store` fills the memory store before the game starts; `check` runs after
// the first frame, once the range checks shared by the rows are done.
struct BadRecord {
    const char* name;
    std::function<void(eng::MemoryStore&)> store;
    Outcome outcome;
    std::function<void(const Database&, const Item&)> check;
};
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

// Encrypts with the same build settings that stored() decrypts with, so these rows exercise what
// is inside the record and not the decryption. The text is captured by value because the returned
// function runs long after this call.
std::function<void(eng::MemoryStore&)> record(std::string json) {
    return [json](eng::MemoryStore& s) { s.setString("data", SaveCipher::FromBuildSettings().EncryptString(json)); };
}

std::vector<BadRecord> badRecords() {
    return {
        {"SlotAtIntMax", record(R"({"stat_Lv":3,"stage":2,"stageMax":2,"slot":2147483647})"), Outcome::Loaded,
         [](const Database& db, const Item& item) {
             // 2147483647 is the largest 32-bit int, so adding anything to an unclamped value
             // would overflow.
             EXPECT_EQ(db.slot, Max::slot);
             EXPECT_EQ(item.SlotLimit(), 35);
         }},
        {"StackAtIntMax", record(R"({"stat_Lv":3,"stage":2,"stageMax":2,"stack":2147483647})"), Outcome::Loaded,
         [](const Database& db, const Item& item) {
             EXPECT_EQ(db.stack, Max::stack);
             EXPECT_EQ(item.StackLimit(), 500);
         }},
        {"NegativeQuantities",
         record(R"({"stat_Lv":3,"stage":2,"stageMax":2,"itemInfo":[{"id":2000000,"quantity":-5},)"
                R"({"id":3000000,"quantity":4},{"id":3000001,"quantity":-2147483648}]})"),
         Outcome::LoadedPartly,
         [](const Database&, const Item& item) {
             // Of the three saved stacks, those with -5 and -2147483648 units are dropped and the
             // one with 4 stays. The size is asserted because the next lines index the first
             // element.
             ASSERT_EQ(item.itemInfo.size(), 1u);
             EXPECT_EQ(item.itemInfo[0]->id, 3000000);
             EXPECT_EQ(item.itemInfo[0]->quantity, 4);
         }},
        {"LevelZero", record(R"({"stat_Lv":0,"stage":5,"stageMax":5})"), Outcome::Loaded,
         [](const Database& db, const Item&) { EXPECT_EQ(db.stat_Lv, 1); }},
        {"Level101", record(R"({"stat_Lv":101,"stage":5,"stageMax":5})"), Outcome::Loaded,
         [](const Database& db, const Item&) {
             // A level over the cap comes down to 100, and its experience reads 0.
             EXPECT_EQ(db.stat_Lv, 100);
             EXPECT_EQ(db.stat_Exp, 0);
         }},
        {"CashAboveTheLimit", record(R"({"stat_Lv":3,"stage":2,"stageMax":2,"cash":5000000,"cash_Check":5000000})"),
         Outcome::Loaded,
         [](const Database& db, const Item&) {
             EXPECT_EQ(db.cash, Max::cash);
             // Both members are brought down to the same limit, so they still agree with each
             // other afterwards.
             EXPECT_EQ(db.cash_Check, Max::cash);
         }},
        {"WrongTypedMembers", record(R"({"stat_Lv":7,"stage":"12","stageMax":12,"cash":1.5,"cardInfo":{}})"),
         Outcome::LoadedPartly,
         [](const Database& db, const Item&) {
             // Each wrongly typed member falls back alone: the text "12" leaves stage at 1 and 1.5
             // leaves cash at 0 instead of being rounded, while the level 7 and stageMax 12 beside
             // them are kept.
             EXPECT_EQ(db.stat_Lv, 7);
             EXPECT_EQ(db.stage, 1);
             EXPECT_EQ(db.stageMax, 12);
             EXPECT_EQ(db.cash, 0);
         }},
        {"EmptyObject", record("{}"), Outcome::Loaded,
         [](const Database& db, const Item& item) {
             EXPECT_EQ(db.stat_Lv, 1);
             EXPECT_EQ(db.stage, 1);
             EXPECT_EQ(db.stageMax, 1);
             EXPECT_TRUE(item.itemInfo.empty()) << "a stored game is never granted the new-game pack";
         }},
        {"IntegerInsteadOfText", [](eng::MemoryStore& s) { s.setInt("data", 123456); }, Outcome::NewGame,
         [](const Database&, const Item&) {}},
        {"NullInsteadOfText", [](eng::MemoryStore& s) { s.putNull("data"); }, Outcome::NewGame,
         [](const Database&, const Item&) {}},
        {"NotARecord", [](eng::MemoryStore& s) { s.setString("data", "%% not a record %%"); }, Outcome::NewGame,
         [](const Database&, const Item&) {}},
    };
}

class BadRecordStart : public game_test::GameRun, public ::testing::WithParamInterface<BadRecord> {
protected:
    // Follows the pop-up's fixed layout: first child of "Message", then its window, then the
    // window's second child. A closed pop-up reads as "", while an open one without a label reads
    // as "<no label>", so a broken layout cannot pass for a closed pop-up.
    std::string popupText() {
        eng::GameObject* popup = app().scenes().find("UI")->findRoot("Message")->child(0);
        if (!popup || !popup->activeSelf()) return "";
        eng::GameObject* window = popup->child(0);
        eng::GameObject* text = window ? window->child(1) : nullptr;
        const eng::Label* label = text ? text->get<eng::Label>() : nullptr;
        return label ? label->text() : "<no label>";
    }
    // Reads the memory store beneath the counter, so it sees what the game wrote and not the live
    // Database. A decryption or parsing failure is recorded as a test failure, and the caller
    // still gets a SaveData back.
    SaveData stored() {
        SaveData d;
        std::string error;
        auto json = SaveCipher::FromBuildSettings().DecryptString(memory->getString("data"), &error);
        EXPECT_TRUE(json) << error;
        EXPECT_TRUE(json && ReadSaveJson(*json, d, error)) << error;
        return d;
    }
};

TEST_P(BadRecordStart, FirstFrameIsSaneAndTheCopyIsWhereItShouldBe) {
    const auto& c = GetParam();
    // The bad value has to be in the store and saved before startGame(), since the game loads the
    // record during its first step. The value is then copied out, because later saves of the game
    // replace what is under "data".
    c.store(*memory);
    ASSERT_TRUE(memory->save());
    const eng::StoreValue original = memory->lastSaved().at("data");
    startGame();
    stepFrames(1);

    const Database& d = db();
    const Item& item = *Item::Instance();
    EXPECT_EQ(d.loaded(), c.outcome != Outcome::NewGame);
    EXPECT_GE(d.stat_Lv, 1);
    EXPECT_LE(d.stat_Lv, Max::stat_Lv);
    EXPECT_LE(d.slot, Max::slot);
    EXPECT_LE(d.stack, Max::stack);
    EXPECT_GE(d.cash, 0);
    EXPECT_LE(d.cash, Max::cash);
    for (const auto& e : item.itemInfo) EXPECT_GT(e->quantity, 0);
    const Inventory* inventory = SM::Instance()->inventory;
    ASSERT_TRUE(inventory && inventory->content);
    // Compared with the limit after clamping: a raw slot count of 2147483647 must not turn into
    // that many views.
    EXPECT_LE(inventory->content->childCount(), std::size_t(item.SlotLimit())) << "one view per slot, no more";
    c.check(d, item);

    const std::string& aside = d.unreadableKey();
    if (c.outcome == Outcome::Loaded) {
        EXPECT_TRUE(aside.empty()) << aside;
        EXPECT_EQ(popupText(), "");
    } else {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the key begins with the prefix. The rest of the key is left open here.
        ASSERT_EQ(aside.rfind(Database::kUnreadablePrefix, 0), 0u) << aside;
        ASSERT_TRUE(memory->lastSaved().count(aside)) << "the copy is durable";
        EXPECT_EQ(memory->lastSaved().at(aside), original) << "kept exactly, kind and all";
        const std::string shown = popupText();
        // The message has to name the key of the copy, so the player can tell where the original
        // went.
        EXPECT_NE(shown.find(aside), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.outcome == Outcome::NewGame ? "a new game starts" : "Part of the saved game could not"),
                  std::string::npos)
            << shown;
    }
    if (c.outcome == Outcome::NewGame) { EXPECT_EQ(d.stat_Lv, 1); }

    // The corrected state is what the game saves next, and it is the one the next start loads.
    const long long before = counter->saves();
    // The count was taken after the first frame, so a save made during start-up does not satisfy
    // the wait. At 1/64 s a frame, 60 s allows 3840 frames.
    ASSERT_TRUE(stepUntil([&] { return counter->saves() > before; }, 60.0f)) << "a regular save came";
    SaveData saved = stored();
    // An empty answer means there was nothing to correct, so the limits applied on loading also
    // hold for what was written.
    EXPECT_TRUE(FitRecordToLimits(saved).empty()) << "what the game wrote is in range";
    // Starts over the same memory store, so this start reads the corrected record. A second pop-up
    // would mean the bad value had survived the save.
    relaunch();
    stepFrames(1);
    EXPECT_TRUE(db().loaded());
    EXPECT_TRUE(db().unreadableKey().empty()) << "the corrected record loads cleanly";
    EXPECT_EQ(popupText(), "");
}
INSTANTIATE_TEST_SUITE_P(Table, BadRecordStart, ::testing::ValuesIn(badRecords()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
