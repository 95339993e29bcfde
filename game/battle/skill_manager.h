#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/app.h"
#include "game/data/singleton.h"

class Database;
class SM;
struct SkillInfo;

// The skills: the cast from the skill bar, and the skill panel (this object's own canvas) where they
// are bought and levelled. Lives in the interface scene; the skill objects it casts go under the
// stage scene's `stage` object, so a stage reload takes them along.
class SkillManager final : public eng::Component, public Singleton<SkillManager> {
public:
    static constexpr int kSkillCount = 7;
    static constexpr int cooltime = 30;  // seconds at level 1
    static constexpr int kMpPerLv = 10;

    std::array<eng::GameObject*, kSkillCount> skillButton{};
    std::array<eng::Template, kSkillCount> skills;
    eng::GameObject* unlockPopup = nullptr;
    // Parent of the cast skill objects, registered by the stage scene when it is built.
    eng::Handle<eng::GameObject> stage;

    // Casts skill `id`: opens the panel when the skill is not owned, does nothing while the
    // character is going down, refuses with "skill_Mp" when mana falls short.
    void Click(int id);
    // Shows or hides the panel. Opening goes through the menu's tab bar when this panel is one of
    // its tabs, so the bar's look follows.
    void Open();
    void Close();
    bool isOpen() const;

    static int Cost(int lv) { return kMpPerLv * lv; }
    static int CoolSeconds(int lv) { return cooltime + 1 - lv; }
    static eng::Vec2 SpawnPosition(int id);
    static bool ValidId(int id) { return id >= 0 && id < kSkillCount; }
    // The owned entry of skill `id`, or null.
    static SkillInfo* Find(const Database& db, int id);
    // The owned level of skill `id` in `db`, 0 when not owned or without a player state.
    static int OwnedLv(const Database* db, int id);

    void awake() override;

private:
    // Click and Open come from the skill bar also while the panel was never shown.
    FoundAgain<Database> db_;
    FoundAgain<SM> sm_;
};
