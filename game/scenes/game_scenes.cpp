#include "game/scenes/game_scenes.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/world_text.h"
#include "game/battle/damage_popup.h"
#include "game/data/game_assets.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/ui_scene.h"

namespace {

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
    app.scenes().registerBuilder("UI", [](eng::Scene& scene) { BuildUiScene(scene); });
    app.scenes().registerBuilder("Map", [](eng::Scene& scene) { BuildMapScene(scene); });
}

bool StartGame(eng::App& app, std::string* error, const StoreWrapper& wrap) {
    if (!app.findService<eng::KeyValueStore>()) {
        if (app.dataDir().empty()) {
            if (error) *error = app.dataDirError().empty() ? "no data folder" : app.dataDirError();
            return false;
        }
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
