#pragma once
#include <memory>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng
class D_quest;
struct PlayerState;

class Database;

// The daily quests: the one counter every part reports its events to, and the quest window.
//
// Event ids: 0 a quest reward claimed, 1 a prestige, 2 a rewarded advertisement paid, 3 a dungeon
// cleared, 4 a stage cleared, 5 a playtime reward claimed. The window is shown and hidden through its
// canvas only, so the badge on the quest button keeps following the progress while it is closed.
class Quest final : public eng::Component, public Singleton<Quest> {
public:
    Quest() = default;  // quest rows read from the table at creation
    // Rows given instead of read (tests); the table is then not touched.
    explicit Quest(std::vector<QuestTable> rows);

    std::vector<QuestTable> questDB;     // table order; read-only after creation
    eng::Template questList;             // one row, carrying a QuestListRow
    eng::GameObject* content = nullptr;  // where the rows go
    eng::GameObject* red = nullptr;      // badge on the quest button: a reward is waiting
    eng::Canvas* canvas = nullptr;       // the window's own canvas: enabled means shown

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void AddQuestTable(const D_quest& row);

    // Counts one event of quest `id`. The first event of a day creates the progress entry; a count
    // stops at the requirement and a claimed quest counts no more, both without a save.
    void QuestProcess(int id);
    // Every event told so far this run, in order, counted or not: what the stage flow reported.
    const std::vector<int>& processed() const { return processed_; }

    void Open();
    void Close();
    bool isOpen() const;

    // The quest row of the id, or null.
    const QuestTable* FindTable(int id) const;
    // The progress entry of the id, or null.
    static std::shared_ptr<QuestInfo> FindInfo(const PlayerState& state, int id);
    // Some entry has reached its requirement and is not claimed yet.
    bool RewardWaiting(const PlayerState& state) const;

private:
    bool rowsGiven_ = false;
    std::vector<int> processed_;
    eng::Handle<Database> db_;
};
