#pragma once
#include <string_view>

#include "engine/core/component.h"

namespace eng {
class Canvas;
}

// Consent, step 2 of the start-up chain. On the first start its canvas (the consent screen, on its
// own object) shows the links to the terms and the privacy policy and the agree button; agreeing is
// stored under the settings key "legal" and from then on the step passes in its first frame. Each
// link opens its page once per 3 s of game time, however often it is tapped.
class Legal final : public eng::Component {
public:
    static constexpr float kReopenSeconds = 3.0f;
    static constexpr const char* kLegalKey = "legal";

    eng::Canvas* consentCanvas = nullptr;  // taken from its own object at creation
    bool sw_legal = false;
    bool termsBusy = false;
    bool privacyBusy = false;

    void awake() override;  // needs a Canvas on its object
    void start() override;

    // Buttons of the consent screen.
    void Terms();
    void Privacy();
    void Agree();

    bool shown() const;

private:
    eng::Routine TermsReopenGuard();
    eng::Routine PrivacyReopenGuard();
    void openPage(std::string_view fileName);
};
