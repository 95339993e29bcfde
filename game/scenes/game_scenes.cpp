#include "game/scenes/game_scenes.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/world_text.h"
#include "game/battle/damage_popup.h"
#include "game/battle/status.h"
#include "game/data/game_assets.h"
#include "game/progression/quest.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/ui_scene.h"
#include "game/services/firebase_log.h"

namespace {

template <class T>
bool sceneHas(const eng::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).getInChildren<T>(true)) return true;
    return false;
}

// The managers of later features that the battle already talks to. The interface scene gets them
// here when its own builder does not make them yet; each comes after Database, so the first
// computation of the current stats sees the loaded record.
void addMissingManagers(eng::Scene& scene) {
    if (!sceneHas<Firebase_Log>(scene)) scene.spawn("Firebase_Log").add<Firebase_Log>();
    if (!sceneHas<Status>(scene)) scene.spawn("Status").add<Status>();
    if (!sceneHas<Quest>(scene)) scene.spawn("Quest").add<Quest>();
}

eng::Template damagePopupTemplate() {
    return {"DamagePopup", [](eng::GameObject& o) {
                auto& text = o.add<eng::WorldText>();
                text.setFontSize(3.0f);
                text.setOutlineColor(eng::Color::black());
                o.add<DamagePopup>();
            }};
}

}  // namespace

void InstallGameAssets(eng::App& app) {
    auto resource = std::make_shared<GameAssetsResource>();
    resource->holder = {"GameAssets", [](eng::GameObject& o) { o.add<GameAssets>().pfDamagePopup = damagePopupTemplate(); }};
    app.setService<GameAssetsResource>(std::move(resource));
}

void RegisterGameScenes(eng::App& app) {
    app.scenes().registerBuilder("UI", [](eng::Scene& scene) {
        BuildUiScene(scene);
        addMissingManagers(scene);
    });
    app.scenes().registerBuilder("Map", [](eng::Scene& scene) { BuildMapScene(scene); });
}

bool StartGame(eng::App& app, std::string* error, const StoreWrapper& wrap) {
    if (!app.findService<eng::KeyValueStore>()) {
        std::string why;
        std::shared_ptr<eng::KeyValueStore> store = eng::SqliteStore::open(app.dataDir() / "settings.db", why);
        if (!store) {
            if (error) *error = why;
            return false;
        }
        if (wrap) store = wrap(std::move(store));
        app.setService<eng::KeyValueStore>(std::move(store));
    }
    InstallGameAssets(app);
    RegisterGameScenes(app);
    app.scenes().load("UI");
    app.scenes().load("Map", eng::LoadMode::Additive);
    return true;
}
