#pragma once
#include "engine/core/component.h"
#include "platform/service_result.h"
#include "platform/services_readiness.h"

namespace eng {
class GameObject;
}

// The start of the online services, step 3 of the start-up chain: waits for the services' own
// readiness check. When something they need is missing the step's own screen (the canvas on its
// object, hidden while the check runs) shows; it offers Quit, and the flag is never raised.
class Firebase_Init final : public eng::Component {
public:
    eng::GameObject* stepObject = nullptr;  // its own object, taken at creation
    bool sw_firebaseInit = false;

    void awake() override;
    void start() override;
    // Button of the step's screen.
    void Quit();
    bool shown() const;

private:
    void OnDependenciesChecked(const plat::Answer<plat::Readiness>& result);
};
