#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/dispatch/main_thread_queue.h"
#include "engine/random/random.h"
#include "engine/time/time.h"

namespace eng {

// A ready-made object: instantiate() creates a fresh object and lets `build` fill it (components,
// children, values). Its components wake after `build` returns, so references set by `build` are
// in place when awake runs.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return bool(build); }
};

struct AppConfig {
    float frameSeconds = 1.0f / 60.0f;  // fixed frame length of headless runs
    std::uint32_t seed = 5489u;
    bool headless = true;
    std::filesystem::path dataDir;      // empty: resolved from the environment, see resolveDataDir
};

// Engine modules that need a point in the frame register a hook for one of these.
enum class Phase {
    FixedStep,  // once per fixed step, after every fixedUpdate hook: physics and contact dispatch
    LateFrame,  // after the routines: tweens
    Render,     // last
};

// Owns everything of one running game: scenes, clocks, the random source, the main-thread queue,
// the engine services, and the frame loop. Frame order:
//   drain the main-thread queue; pending starts; fixed steps from accumulated game time (per step:
//   fixedUpdate hooks, then the FixedStep phase; none at time scale 0; at most 8 a frame); update
//   hooks; routines; the LateFrame phase; deferred destroys; the Render phase.
class App {
public:
    explicit App(AppConfig config = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    struct HeadlessOptions {
        float frameSeconds = 1.0f / 60.0f;
        std::uint32_t seed = 5489u;
        std::filesystem::path dataDir;
    };
    static AppConfig headless(HeadlessOptions o) { return {o.frameSeconds, o.seed, true, o.dataDir}; }

    // The running app, for the single-instance lookup of game code. Null when none exists.
    static App* current() { return current_; }

    // One frame of `config().frameSeconds` real seconds.
    void step() { step(config_.frameSeconds); }
    void step(float realSeconds);

    const AppConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Negative and NaN scales stop game time: a NaN would otherwise stick in the step accumulator.
    void setTimeScale(float s) { time_.timeScale = s > 0.0f ? s : 0.0f; }
    Random& random() { return *random_; }
    // Replaces the random source (tests script their rolls). The app does not own it; null restores.
    void setRandom(Random* r) { random_ = r ? r : &seeded_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene() { return scenes_.active(); }
    // Empty when the environment names no data folder; dataDirError() then says why.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& dataDirError() const { return dataDirError_; }

    GameObject& instantiate(const Template& t);
    GameObject& instantiate(const Template& t, Vec2 position);
    GameObject& instantiate(const Template& t, GameObject& parent);

    // First component of type T on an object active in the hierarchy, in any loaded scene (a disabled
    // component counts). The answer is cached until that component is destroyed.
    template <class T>
    T* find() {
        auto key = std::type_index(typeid(T));
        if (auto it = findCache_.find(key); it != findCache_.end())
            if (Component* c = it->second.get(); c && !c->destroyed()) return static_cast<T*>(c);
        T* found = nullptr;
        forEachLiveComponent([&](Component* c) {
            if (found) return;
            if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) found = t;
        });
        if (found) findCache_[key] = static_cast<Component*>(found)->handleAs<Component>();
        return found;
    }

    // Engine services, created on first use with a constructor taking App&, destroyed after the scenes.
    template <class T>
    T& service() {
        if (T* s = findService<T>()) return *s;
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* findService() const {
        for (auto& [type, ptr] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
        return nullptr;
    }
    template <class T>
    T& setService(std::shared_ptr<T> s) {
        for (auto& [type, ptr] : services_)
            if (type == std::type_index(typeid(T))) {
                ptr = s;
                return *s;
            }
        services_.emplace_back(std::type_index(typeid(T)), s);
        return *s;
    }
    void onPhase(Phase phase, std::function<void()> hook);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // While a batch is open, new components wait; closing the outermost batch wakes them in order.
    // Scene builds and template instantiation run inside one.
    void beginCreation() { ++creationDepth_; }
    void endCreation();
    bool creating() const { return creationDepth_ > 0; }

    // Objects and components counted by the frame, for tests and benchmarks.
    std::size_t liveComponentCount() const;
    std::size_t routineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct RoutineSlot {
        Component* owner;
        Routine::Handle handle;
        RoutineId id;
        bool running = false;
        bool cancelled = false;
        // A routine started inside a frame before its routines phase has waited no time yet: that
        // frame's delta must not count towards its first wait, nor may nextFrame resume it at once.
        long long startFrame = 0;
    };

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void wake(Component* c);         // awake if needed, then onEnable if active and enabled
    void queueAwake(Component* c);
    void joinPending();
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runRoutines();
    void runDestroys();
    void runPhase(Phase p);
    void forEachLiveComponent(const std::function<void(Component*)>& fn);

    RoutineId startRoutine(Component* owner, Routine routine);
    void stopRoutine(Component* owner, RoutineId id);
    void cancelRoutines(Component* owner);
    void resume(RoutineSlot& slot);

    void queueDestroy(GameObject* o) { destroyQueue_.push_back(o->handle()); }
    void bury(std::unique_ptr<GameObject> o) { graveyard_.push_back(std::move(o)); }
    void buryScene(std::unique_ptr<Scene> s) { sceneGraveyard_.push_back(std::move(s)); }

    static App* current_;

    AppConfig config_;
    std::filesystem::path dataDir_;
    std::string dataDirError_;
    Time time_;
    SeededRandom seeded_;
    Random* random_;
    MainThreadQueue mainThread_;
    float fixedAccumulator_ = 0.0f;
    bool quitRequested_ = false;

    std::vector<Component*> registry_;  // sorted by (executionOrder, sequence); null after removal
    std::vector<Component*> pending_;   // created since the last pending-starts phase
    bool registryHoles_ = false;
    unsigned long long nextSequence_ = 1;

    int creationDepth_ = 0;
    std::vector<Component*> awakeQueue_;
    std::vector<std::vector<Component*>*> wakingBatches_;  // batches being woken, outermost first

    std::vector<RoutineSlot> routines_;
    unsigned long long nextRoutineId_ = 1;

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard_;

    std::unordered_map<std::type_index, Handle<Component>> findCache_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    std::vector<std::pair<Phase, std::function<void()>>> phaseHooks_;

    SceneManager scenes_;  // last: destroyed first, while the registry still exists
};

// $VELLUMCAIRN_DATA_DIR, else $XDG_DATA_HOME/vellumcairn when that is absolute, else
// $HOME/.local/share/vellumcairn. Empty when none of them is set, and `error` (when given) says so.
std::filesystem::path resolveDataDir(std::string* error = nullptr);

}  // namespace eng
