#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class App;
}

namespace test_support {

// How a kind of player plays. Each kind does everything the one before it does.
enum class PlayStyle {
    Idle,     // never taps
    Starter,  // uses the starting item once, then never taps again
    Casual,   // stat items, the best gear, potions on the quick-slots, quests, tier-I tonics and potions
    Engaged,  // also the catalyst and higher tonics, machines, discards outgrown gear, daily and
              // playtime rewards, cards and skills
};

const char* PlayStyleName(PlayStyle style);

// One row of the minute-by-minute record.
struct PlayRow {
    int minute = 0;
    int stage = 0;
    int stageMax = 0;
    int level = 0;
    int attack = 0, defense = 0, hitRate = 0, hpMax = 0;  // current stats, all bonuses in
    long long cashEarned = 0;                             // in total so far
    long long cashSpent = 0;
    int cash = 0;
    long long materials = 0;  // units of materials held
    long long deaths = 0;
};

// A player driven by a script: every few game seconds it looks at the game and taps, through the very
// handlers that the buttons, keypads and quick-slots of the interface call. It never writes the
// player's state itself. Call frame() after every step of the game.
class ScriptedPlayer {
public:
    static constexpr double kCheckSeconds = 3.0;

    ScriptedPlayer(eng::App& app, PlayStyle style, double frameSeconds);

    void frame();

    PlayStyle style() const { return style_; }
    double gameSeconds() const { return double(frames_) * frameSeconds_; }
    const std::vector<PlayRow>& rows() const { return rows_; }
    std::string table() const;

    // What the play showed beyond the rows.
    struct Facts {
        int statUses = 0, equips = 0, discards = 0, crafts = 0, potions = 0, machineRuns = 0;
        int cardsDrawn = 0, skillsUnlocked = 0, questClaims = 0, dailyClaims = 0, playtimeClaims = 0;
        int cashFullRefusals = 0;  // rewards refused because the cash was at its limit
        int statCapRefusals = 0;   // stat items that could not be used because of a cap
        // The stage-50 boss: the game second it was first fought, how often it was fought before the
        // first clear, and the second of that clear (negative: never).
        double bossFirstSeen = -1, bossCleared = -1;
        int bossTries = 0;
        bool craftedBetweenBossTries = false;
        long long materialsHeldMax = 0;  // most units of materials held at any minute
        std::map<int, int> made;         // units made by hand, by product
        std::map<int, int> used;         // stat items used, by item
    };
    const Facts& facts() const { return facts_; }

private:
    void check();
    void record();
    void trackStage();

    void claimRewards();
    void craft(bool rareOnly);  // rareOnly: the catalyst and the tonics above tier I
    void useStatItems();
    void wearBestGear();
    void discardOutgrownGear();
    void keepPotions();
    void drinkPotions();
    void runMachines();
    bool waitsForCatalyst() const;
    bool takesFromCatalyst(int recipeId) const;
    void spendCash();
    void dismissMessages();

    bool craftOnce(int recipeId);
    int cash() const;
    void noteCash(int before);

    eng::App& app_;
    PlayStyle style_;
    double frameSeconds_;
    long long frames_ = 0;
    long long nextCheckFrame_ = 0;
    long long nextRowFrame_ = 0;
    bool usedStarter_ = false;
    int lastStage_ = 0;
    int craftsAtLastBossTry_ = 0;
    long long cashEarned_ = 0, cashSpent_ = 0;
    std::vector<PlayRow> rows_;
    Facts facts_;
};

// A new game on `seed`, played by `style` for `minutes` of game time in frames of 1/60 s.
struct PlayedGame {
    std::vector<PlayRow> rows;
    ScriptedPlayer::Facts facts;
    std::string table;
    int prestigePoints = 0;  // what a prestige at the end would give
    int prestigeCount = 0;
    std::string bag;  // what the inventory and the worn slots hold at the end: "id x quantity" each
};
PlayedGame PlayNewGame(PlayStyle style, std::uint32_t seed, int minutes);

}  // namespace test_support
