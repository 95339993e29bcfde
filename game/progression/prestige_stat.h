#pragma once
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/save_data.h"
#include "game/data/singleton.h"

namespace eng {
class Label;
}
class Database;
class SM;

// The prestige-stat window: levels of thirteen permanent percentage stats are bought on a working
// copy of the balance, can be returned within the same visit, and are written all at once by Apply.
// Shown by activating its object; closing without Apply drops the visit.
class PrestigeStat final : public eng::Component, public Singleton<PrestigeStat> {
public:
    static constexpr int kStats = 13;
    using Labels = std::array<eng::Label*, kStats>;
    using Levels = std::array<int, kStats>;

    // The player-state field that holds each stat's applied level, by row index.
    static const std::array<int PlayerState::*, kStats> kLevelFields;
    // Colours of a price label: affordable, and not.
    static constexpr eng::Color kAffordable{68.0f / 255.0f, 68.0f / 255.0f, 68.0f / 255.0f, 1.0f};
    static constexpr eng::Color kTooDear{1.0f, 0.0f, 0.0f, 1.0f};

    eng::Label* tMProUGUI_Prestige = nullptr;  // the working balance
    std::int64_t prestigePoint = 0;            // Database.prestige minus what the pending levels cost

    // Rows by index; any label may be left unwired.
    Labels tMProUGUI_Stat{};          // total level, as a percentage
    Labels tMProUGUI_Temp_Stat{};     // pending levels
    Labels tMProUGUI_Require_Stat{};  // price of the next level
    Levels temp_Stat{};               // bought in this visit, not applied yet
    Levels require_Stat{};            // price of the next level
    Levels total_Stat{};              // applied plus pending

    void awake() override;
    void update() override;

    void Open();
    void Close();
    void Plus(int index);
    void Minus(int index);
    void Apply();

    // The next level after a total of `total` costs 3 * total + 3; returning the level that made
    // the total gives back 3 * total, what it cost.
    static std::int64_t Price(int total) { return 3 * std::int64_t(total) + 3; }

private:
    void Refresh();

    FoundAgain<Database> db_;  // Open may come before the window was ever shown
    FoundAgain<SM> sm_;
    std::int64_t balanceAtOpen_ = 0;
};
