#pragma once
#include <string_view>

// The analytics events that the layers below the services send: the sign-in (the player state, as it
// is created), level-ups (the character) and cash spent on upgrades (inventory, machines, skills).
// The analytics service implements it. Senders look it up in the running app as this type, at the
// moment of sending (Singleton<AnalyticsReports>::Instance()), and send nothing when none is loaded,
// so no layer below the services names the service.
class AnalyticsReports {
public:
    virtual ~AnalyticsReports() = default;

    // The sign-in event, sent by the player state as it is created.
    virtual void Login() = 0;
    // At every level gained, after the rise.
    virtual void LevelUp() = 0;
    // A payment: the currency, before, after, the price, what was bought and the screen it was bought on.
    virtual void SpendVirtualCurrency(std::string_view currency, int before, int after, int value,
                                      std::string_view itemName, std::string_view where) = 0;
};
