#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/data/singleton.h"

namespace eng {
class Image;
}
class DungeonRun;

// The black image of the interface scene that hides every rebuild of the stage scene. It covers the
// stage only, under the interface's layers, so that windows stay readable and tappable meanwhile.
// Sits on the image it animates (found at creation); the image starts transparent.
//
// FadeInOut covers the stage in 0.5 s of game time, then in one step destroys the old stage scene,
// ends a dungeon run when asked, builds the stage scene again (its components start on the next
// frame) and uncovers in 0.5 s. A paused game (time scale 0) pauses the transition.
class Fade final : public eng::Component, public Singleton<Fade> {
public:
    static constexpr float kHalfSeconds = 0.5f;
    static constexpr const char* kStageScene = "Map";

    // True from FadeInOut until the screen is fully covered; the battle and the menus hold back
    // meanwhile.
    bool fading = false;

    void awake() override;

    // Ignored while `fading` (the stage must never be rebuilt twice for one request). During the fade
    // back it starts covering again from the alpha it has reached. `dungeonExit` clears the dungeon
    // flag `dungeon_Start` before the new stage scene starts.
    void FadeInOut(bool dungeonExit);

    // How many times this fade rebuilt the stage scene.
    int reloads() const { return reloads_; }
    float alpha() const;

private:
    void ReloadMap();
    void setAlpha(float a);

    eng::Image* image_ = nullptr;
    eng::Handle<DungeonRun> dungeonRun_;  // the run whose flag a dungeon exit clears
    eng::Tween tween_;
    bool dungeonExit_ = false;
    int reloads_ = 0;
};
