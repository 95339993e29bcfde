#include "game/services/firebase_log.h"

void Firebase_Log::Login() { ++loginCount_; }

void Firebase_Log::LevelUp() { ++levelUpCount_; }

void Firebase_Log::SpendVirtualCurrency(std::string_view currency, int before, int after, int price,
                                        std::string_view item, std::string_view place) {
    spends_.push_back({std::string(currency), before, after, price, std::string(item), std::string(place)});
}

void Firebase_Log::CardRandom(int count, int id) { cardDraws_.push_back({count, id}); }

void Firebase_Log::Prestige(int count) { prestiges_.push_back(count); }

void Firebase_Log::EarnVirtualCurrency(std::string_view currency, int before, int after, int amount,
                                       std::string_view place) {
    earns_.push_back({std::string(currency), before, after, amount, std::string(place)});
}
