#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class App;
class GameObject;

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    Scene(App& app, std::string name) : app_(app), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Adds an active root object. Inside a scene build its components wake after the builder returns.
    GameObject& spawn(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    GameObject& root(std::size_t i) const { return *roots_[i]; }
    GameObject* findRoot(std::string_view name) const;
    App& app() const { return app_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class App;
    App& app_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadMode { Single, Additive };

// Scenes are built in code by builders registered under a name. The keep-alive scene always exists
// and is never unloaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* kKeepAliveName = "KeepAlive";

    explicit SceneManager(App& app);
    ~SceneManager();

    void registerBuilder(std::string name, Builder builder);
    bool hasBuilder(std::string_view name) const;

    // Single: unloads every loaded scene but the keep-alive one, builds `name` and makes it active.
    // Additive: builds `name` beside the loaded ones; the active scene stays. A scene of the same name
    // that is already loaded is unloaded first, so this also rebuilds a scene in one call.
    // The new objects wake at once; their start hooks run in the next frame.
    Scene& load(std::string_view name, LoadMode mode = LoadMode::Single);
    // Every object of the scene is disabled and destroyed at once (memory is freed at the end of the frame).
    void unload(std::string_view name);

    // Tears down every scene, the keep-alive one included. Used when the app shuts down.
    void unloadAll();

    Scene* find(std::string_view name) const;
    Scene& active() const { return *active_; }
    void setActive(Scene& scene) { active_ = &scene; }
    Scene& keepAlive() const { return *keepAlive_; }
    // Loaded scenes in load order, the keep-alive scene first.
    std::vector<Scene*> loaded() const;

private:
    App& app_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* keepAlive_ = nullptr;
    Scene* active_ = nullptr;
};

}  // namespace eng
