/*
 * Builds, switches and takes down scenes. A load first unloads what it replaces, appends an empty
 * scene and then runs the registered builder on it inside a creation batch. An unload tears the
 * objects down at once but hands them and the scene to the app, which frees the memory later.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject& Scene::spawn(std::string name) {
    // make_unique cannot reach the private constructor; Scene can, as a friend.
    roots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, nullptr)));
    return *roots_.back();
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneManager::SceneManager(App& app) : app_(app) {
    scenes_.push_back(std::make_unique<Scene>(app, kKeepAliveName));
    keepAlive_ = scenes_.back().get();
    active_ = keepAlive_;
}

SceneManager::~SceneManager() = default;

void SceneManager::registerBuilder(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasBuilder(std::string_view name) const { return builders_.find(name) != builders_.end(); }

Scene& SceneManager::load(std::string_view name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        // The names are copied first because unload erases from scenes_, which would invalidate a
        // loop over it.
        std::vector<std::string> names;
        for (auto& s : scenes_)
            if (s.get() != keepAlive_) names.push_back(s->name());
        for (auto& n : names) unload(n);
    } else if (find(name)) {
        unload(name);
    }
    scenes_.push_back(std::make_unique<Scene>(app_, std::string(name)));
    Scene& scene = *scenes_.back();
    // An additive load also takes over when the keep-alive scene was active. previousActive is
    // read after this, so the restore at the end keeps the new scene active.
    if (mode == LoadMode::Single || active_ == keepAlive_) active_ = &scene;
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::error("scene", "no builder registered for scene '{}'", name);
        // The scene stays loaded, without objects.
        return scene;
    }
    // Objects created by the builder land in this scene even if the builder instantiates templates.
    Scene* previousActive = active_;
    active_ = &scene;
    app_.beginCreation();
    it->second(scene);
    app_.endCreation();
    if (mode == LoadMode::Additive) active_ = previousActive;
    return scene;
}

void SceneManager::unload(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
    if (it == scenes_.end() || it->get() == keepAlive_) return;
    Scene* scene = it->get();
    // The size is read again on each turn, so roots that a teardown hook spawns into this scene
    // are torn down as well.
    for (std::size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->tearDown();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    for (auto& r : owned->roots_) app_.bury(std::move(r));
    owned->roots_.clear();
    // Objects point back to their scene, so it is handed over too instead of being freed here.
    app_.buryScene(std::move(owned));
    // Falls back to the scene loaded last: with keep-alive, A and B loaded and B active, unloading
    // B activates A.
    if (active_ == scene) active_ = scenes_.size() > 1 ? scenes_.back().get() : keepAlive_;
}

void SceneManager::unloadAll() {
    std::vector<std::string> names;
    for (auto& s : scenes_)
        if (s.get() != keepAlive_) names.push_back(s->name());
    for (auto& n : names) unload(n);
    // Keep-alive objects go last, so hooks of the other scenes still find them. The scene itself
    // remains, empty, and keepAlive_ stays valid.
    for (std::size_t i = 0; i < keepAlive_->roots_.size(); ++i) keepAlive_->roots_[i]->tearDown();
    for (auto& r : keepAlive_->roots_) app_.bury(std::move(r));
    keepAlive_->roots_.clear();
    active_ = keepAlive_;
}

Scene* SceneManager::find(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loaded() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

}  // namespace eng
