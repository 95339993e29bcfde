#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"

// Analytics events. For now it only counts what it is asked to send; the events, their parameters
// and the local analytics file come with the start-up and services work.
class Firebase_Log final : public eng::Component, public Singleton<Firebase_Log> {
public:
    // The sign-in event, sent once by Database at its creation.
    void Login();
    int loginCount() const { return loginCount_; }
    // The level-up event, sent by the character at every level gained.
    void LevelUp();
    int levelUpCount() const { return levelUpCount_; }

    // A payment in the game's currency: what it was before and after, the price, what was bought
    // and where.
    struct Spend {
        std::string currency;
        int before = 0, after = 0, price = 0;
        std::string item, place;
    };
    void SpendVirtualCurrency(std::string_view currency, int before, int after, int price, std::string_view item,
                              std::string_view place);
    const std::vector<Spend>& spends() const { return spends_; }
    // A gain of the game's currency: before and after, the amount and where it came from.
    struct Earn {
        std::string currency;
        int before = 0, after = 0, amount = 0;
        std::string place;
    };
    void EarnVirtualCurrency(std::string_view currency, int before, int after, int amount, std::string_view place);
    const std::vector<Earn>& earns() const { return earns_; }
    // One card drawn: the batch size it belongs to (1 or 10) and the card id.
    struct CardDraw {
        int count = 0;
        int id = 0;
    };
    void CardRandom(int count, int id);
    const std::vector<CardDraw>& cardDraws() const { return cardDraws_; }
    // One prestige made: the prestige count after it.
    void Prestige(int count);
    const std::vector<int>& prestiges() const { return prestiges_; }

private:
    int loginCount_ = 0;
    int levelUpCount_ = 0;
    std::vector<Spend> spends_;
    std::vector<CardDraw> cardDraws_;
    std::vector<Earn> earns_;
    std::vector<int> prestiges_;
};
