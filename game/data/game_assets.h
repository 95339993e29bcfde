#pragma once
#include "engine/core/app.h"
#include "engine/core/component.h"

// The asset holder shipped as the resource "Damage/GameAssets": the templates that effects need,
// found without wiring. One instance is created in the active scene on first use and reused until
// that scene goes away; the next use then creates it afresh.
class GameAssets final : public eng::Component {
public:
    static constexpr const char* kResource = "Damage/GameAssets";

    eng::Template pfDamagePopup;  // the floating damage number

    // The holder, creating it when none is loaded. Null only when no App runs.
    static GameAssets* i();
};

// The resource itself: a template that builds an object with a GameAssets on it. The scene code
// installs it as an App service (app.setService<GameAssetsResource>(...)). Without it the holder is
// created empty, with a warning, and effects that need a template skip themselves.
struct GameAssetsResource {
    eng::Template holder;
};
