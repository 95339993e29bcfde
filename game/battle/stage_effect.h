#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {
class Label;
}

class Database;

// The stage effects panel: which of the deep-stage effects apply on the current stage, each with the
// stats that counter it. It only describes; the effects are applied by the stage, the monsters and
// the current stats. Open and Close show and hide the panel's own object, and the text is rebuilt
// every frame while it is shown.
class StageEffect final : public eng::Component {
public:
    // First stages of each effect.
    static constexpr int kIgnoreDefStage = 800;
    static constexpr int kSlowStage = 1000;
    static constexpr int kStatPenaltyStage = 3000;
    static constexpr int kSpeedPenaltyStage = 5000;

    void awake() override;
    void update() override;
    void Open();
    void Close();

    // The panel's text for stage `stage`, in the current language.
    static std::string EffectText(int stage);

    eng::Label* effectsText = nullptr;  // the rich text EffectText builds

private:
    void rebuild();

    eng::Handle<Database> db_;
};
