#include "game/ui/fade.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/data/dungeon_run.h"
#include "game/data/singleton.h"

void Fade::awake() {
    image_ = gameObject().get<eng::Image>();
    dungeonRun_ = HandleOf(Singleton<DungeonRun>::Instance());
    if (!image_) eng::log::warnOnce("Fade:image", "ui", "fade '{}' has no image to animate", gameObject().name());
    if (image_) image_->setReceivesTaps(false);
    setAlpha(alpha());
}

float Fade::alpha() const { return image_ ? image_->color().a : 0.0f; }

// The fade never catches taps: every action that must wait for it checks `fading` itself and says
// why (a prestige during the fade to black), and one tapped during the fade back goes through.
// Early stages clear every few seconds, so a blocking fade would eat a good share of the player's taps.
void Fade::setAlpha(float a) {
    if (!image_) return;
    eng::Color c = image_->color();
    c.a = a;
    image_->setColor(c);
}

void Fade::FadeInOut(bool dungeonExit) {
    // Every caller checks `fading` already; a second request while covering would rebuild the stage
    // twice and run the dungeon exit on the wrong scene.
    if (fading) return;
    fading = true;
    dungeonExit_ = dungeonExit;
    tween_.kill();  // a fade back still running: cover again from where it stands
    tween_ = eng::Tweens::to(
                 *this, [this] { return alpha(); }, [this](float a) { setAlpha(a); }, 1.0f, kHalfSeconds)
                 .onComplete([this] { ReloadMap(); });
}

// Rebuilt in one step under the black screen: the old stage objects are stopped and destroyed
// before the new ones are made, and the dungeon flag is already cleared when they start (next frame).
void Fade::ReloadMap() {
    fading = false;
    eng::SceneManager& scenes = app().scenes();
    eng::Scene* old = scenes.find(kStageScene);
    const bool wasActive = old && old == &scenes.active();
    if (old) scenes.unload(kStageScene);
    if (dungeonExit_) {
        if (DungeonRun* dungeon = dungeonRun_.get()) dungeon->dungeon_Start = false;
        else eng::log::warnOnce("Fade:dungeon", "ui", "no Dungeon component to end the dungeon run on");
    }
    dungeonExit_ = false;
    if (scenes.hasBuilder(kStageScene)) {
        eng::Scene& rebuilt = scenes.load(kStageScene, eng::LoadMode::Additive);
        // Objects the stage creates at run time land in the active scene; keep that the stage's.
        if (wasActive) scenes.setActive(rebuilt);
    } else eng::log::warnOnce("Fade:builder", "ui", "no builder for the stage scene '{}'", kStageScene);
    ++reloads_;
    tween_ = eng::Tweens::to(
        *this, [this] { return alpha(); }, [this](float a) { setAlpha(a); }, 0.0f, kHalfSeconds);
}
