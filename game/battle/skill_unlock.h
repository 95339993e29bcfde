#pragma once
#include "engine/core/component.h"

namespace eng {
class Label;
}
class AnalyticsReports;
class Database;
class SM;

// The pop-up that buys a locked skill for cash; it starts at level 1. Showing the object reads the
// price of `unlockId` into its label.
class SkillUnlock final : public eng::Component {
public:
    static constexpr int kPrices[7] = {50, 100, 150, 200, 250, 300, 500};

    int unlockId = -1;
    eng::Label* priceText = nullptr;  // the price of the skill on sale
    int price = 0;

    void awake() override;
    void onEnable() override;

    // Closes the pop-up first; "notEnough_Cash" when short. No notice on success.
    void Unlock();
    void Close();

private:
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
    eng::Handle<AnalyticsReports> analytics_;
};
