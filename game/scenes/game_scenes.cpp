/*
 * Sets up the application's services and scene builders, loads the first scenes, and saves on the
 * way out. PrepareGame adds a service only where the app has none, so a caller can install its own
 * beforehand. StartTitle and StartGame both go through it and differ only in what they load.
 * Failing to get a settings store stops the start, while unavailable online services are only
 * logged.
 */
#include "game/scenes/game_scenes.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/world_text.h"
#include "game/battle/damage_popup.h"
#include "game/data/database.h"
#include "game/data/game_assets.h"
#include "game/services/app_version.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/title_scene.h"
#include "game/scenes/ui_scene.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/local_advertising.h"
#include "platform/online_services.h"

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
    // Only templates are stored here, one inside the other; no game object is made until the
    // holder is built.
    resource->holder = {"GameAssets",
                        [](eng::GameObject& o) { o.add<GameAssets>().pfDamagePopup = damagePopupTemplate(); }};
    app.setService<GameAssetsResource>(std::move(resource));
}

// Registers builders by name without running them. The names must match those passed to load, and
// two of them are plain strings repeated in StartGame.
void RegisterGameScenes(eng::App& app) {
    app.scenes().registerBuilder(kTitleSceneName, [](eng::Scene& scene) { BuildTitleScene(scene); });
    app.scenes().registerBuilder("UI", [](eng::Scene& scene) { BuildUiScene(scene); });
    app.scenes().registerBuilder("Map", [](eng::Scene& scene) { BuildMapScene(scene); });
}

bool PrepareGame(eng::App& app, std::string* error, const StoreWrapper& wrap) {
    // The services' file lives beside the settings file; a caller that brought its own store (a test)
    // gets services in memory, so no file outside its control is touched.
    const bool ownStore = !app.findService<eng::KeyValueStore>();
    // Only the app's own store needs a data folder. The error pointer may be null, here and below,
    // when the caller wants just the result.
    if (ownStore && app.dataDir().empty()) {
        if (error) *error = app.dataDirError().empty() ? "no data folder" : app.dataDirError();
        return false;
    }
    if (!app.findService<plat::OnlineServices>()) {
        std::string why;
        plat::LocalServicesConfig config;
        config.storeVersion = std::string(ApplicationVersion());
        app.setService(plat::OpenLocalServices(ownStore ? app.dataDir() / "services.db" : std::filesystem::path(),
                                               config, app.mainThread(), &why));
        if (!why.empty()) eng::log::warn("services", "the online services are not available: {}", why);
    }
    if (ownStore) {
        std::string why;
        std::shared_ptr<eng::KeyValueStore> store = eng::SqliteStore::open(app.dataDir() / "settings.db", why);
        if (!store) {
            // The online services installed above stay in place after this failure; a repeated
            // call finds them and goes straight to the store.
            if (error) *error = why;
            return false;
        }
        // The wrapper takes over the opened store and returns the one to install. A store brought
        // by the caller is not wrapped.
        if (wrap) store = wrap(std::move(store));
        app.setService<eng::KeyValueStore>(std::move(store));
    }
    if (!app.findService<plat::Analytics>()) {
        // With a server for the events the file is their outbox too; its uploader starts at once, so
        // what an earlier run could not send goes out as soon as the server takes it.
        const std::filesystem::path file = app.dataDir() / "analytics.jsonl";
        std::shared_ptr<plat::AnalyticsUploader> uploader;
        // Comes after the online services, since they supply the target for events; without one
        // the uploader stays null and events only go to the file.
        const auto* online = app.findService<plat::OnlineServices>();
        if (online && online->analyticsEvents) {
            uploader = std::make_shared<plat::AnalyticsUploader>(file, online->analyticsEvents);
            uploader->start();
        }
        app.setService<plat::Analytics>(std::make_shared<plat::JsonLinesAnalytics>(file, nullptr, uploader));
    }
    if (!app.findService<plat::AdvertisingNetwork>()) plat::InstallLocalAdvertising(app);
    InstallGameAssets(app);
    RegisterGameScenes(app);
    return true;
}

bool StartTitle(eng::App& app, std::string* error, const StoreWrapper& wrap) {
    if (!PrepareGame(app, error, wrap)) return false;
    app.scenes().load(kTitleSceneName);
    return true;
}

bool StartGame(eng::App& app, std::string* error, const StoreWrapper& wrap) {
    if (!PrepareGame(app, error, wrap)) return false;
    app.scenes().load("UI");
    // Added to the interface scene already requested; a plain load would replace it.
    app.scenes().load("Map", eng::LoadMode::Additive);
    return true;
}

// Works with whatever exists: without a database or analytics that step is skipped. The save comes
// first, so an event recorded during it would still be flushed.
void LeaveGame(eng::App& app) {
    // Whatever the back-off says: there is no later attempt.
    if (Database* db = app.find<Database>()) db->SaveNow();
    if (plat::Analytics* analytics = app.findService<plat::Analytics>()) analytics->flush();
}
