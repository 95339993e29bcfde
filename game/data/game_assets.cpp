/*
 * Looks up the asset holder in the running app and otherwise makes one, from the installed
 * template if there is one, else as a bare object in the scene.
 */
#include "game/data/game_assets.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

GameAssets* GameAssets::i() {
    eng::App* app = eng::App::current();
    if (!app) return nullptr;
    if (GameAssets* found = app->find<GameAssets>()) return found;

    const GameAssetsResource* resource = app->findService<GameAssetsResource>();
    if (resource && resource->holder) {
        eng::GameObject& o = app->instantiate(resource->holder);
        if (GameAssets* made = o.get<GameAssets>()) return made;
        eng::log::warnOnce("GameAssets.nocomponent", "assets", "resource '{}' builds no GameAssets", kResource);
        // The object the template built is kept and given an empty holder, so the caller still
        // gets one.
        return &o.add<GameAssets>();
    }
    eng::log::warnOnce("GameAssets.missing", "assets", "missing resource '{}'", kResource);
    eng::GameObject& o = app->scene().spawn("GameAssets");
    return &o.add<GameAssets>();
}
