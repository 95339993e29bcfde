#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/data/records.h"

namespace eng {
class Label;
}
class AnalyticsReports;
class Database;
class SM;

// What the time and capacity upgrade dialogs share: both sell one level at a time of the machine
// open in the recipe panel, 20 cash for the first and 10 more for each level after it, up to 9.
//
// A dialog is shown by activating its object and hides itself by deactivating it again; it reads the
// open recipe each time it is shown, so it never sells for a machine the panel no longer shows.
class MachineUpgrade : public eng::Component {
public:
    static constexpr int kBasePrice = 20;
    static constexpr int kPriceStep = 10;

    eng::Label* priceText = nullptr;
    eng::Label* plusText = nullptr;
    int recipeId = 0;
    std::shared_ptr<MachineInfo> machineInfo;

    static int Price(int level) { return kBasePrice + kPriceStep * level; }

    void Open();
    void Close();
    // Hides the dialog, then buys one level when the cash is there.
    void Upgrade();

    void awake() override;
    void onEnable() override;
    void update() override;

protected:
    virtual int& levelOf(MachineInfo& info) const = 0;
    virtual std::string plusLine() const = 0;
    virtual const char* itemName() const = 0;  // what the spend event says was bought
    virtual int topLevel() const = 0;

private:
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
    eng::Handle<AnalyticsReports> analytics_;
};
