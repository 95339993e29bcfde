#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/dispatch/main_thread_queue.h"
#include "engine/random/random.h"
#include "engine/time/time.h"

namespace eng {

namespace detail {
// A small dense number per type that find() or service() is asked for, to index their tables.
std::size_t nextQueryIndex();
template <class T>
std::size_t queryIndex() {
    static const std::size_t index = nextQueryIndex();
    return index;
}
}  // namespace detail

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
    std::filesystem::path dataDir;  // empty: resolved from the environment, see resolveDataDir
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
        const std::size_t q = detail::queryIndex<T>();
        if (q < findCache_.size())
            if (Component* c = findCache_[q].get(); c && !c->destroyed()) return c->template as<T>();
        Component* found = nullptr;
        for (auto& list : byType_) {
            // Every object of one class answers a cast alike: ask the first, then compare places.
            if (list.empty() || !list.front()->template as<T>()) continue;
            for (Component* c : list)
                if (!c->destroyed_ && c->owner_->activeInHierarchy() && (!found || findsBefore(*c, *found))) found = c;
        }
        if (!found) return nullptr;
        if (q >= findCache_.size()) findCache_.resize(q + 1);
        findCache_[q] = found->handleAs<Component>();
        return found->template as<T>();
    }

    // Calls fn(T*) for every live component that is a T, loaded or not yet joined, in no given
    // order. `fn` must not add or destroy components.
    template <class T, class Fn>
    void forEachComponent(Fn&& fn) {
        for (auto& list : byType_) {
            if (list.empty() || !list.front()->template as<T>()) continue;
            for (Component* c : list)
                if (!c->destroyed_) fn(c->template as<T>());
        }
    }

    // Engine services, created on first use with a constructor taking App&, destroyed after the scenes.
    template <class T>
    T& service() {
        if (T* s = findService<T>()) return *s;
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        services_.push_back({detail::queryIndex<T>(), owned});
        serviceAt(detail::queryIndex<T>()) = owned.get();
        return ref;
    }
    template <class T>
    T* findService() const {
        const std::size_t q = detail::queryIndex<T>();
        return q < serviceByIndex_.size() ? static_cast<T*>(serviceByIndex_[q]) : nullptr;
    }
    template <class T>
    T& setService(std::shared_ptr<T> s) {
        const std::size_t q = detail::queryIndex<T>();
        serviceAt(q) = s.get();
        for (auto& owned : services_)
            if (owned.index == q) {
                owned.ptr = s;
                return *s;
            }
        services_.push_back({q, s});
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

    // Changes whenever an object moves to another parent, scene or place among its siblings, or a canvas
    // is made or destroyed: what a view learnt about the canvases above it (eng::CanvasChain) and the
    // world layer's draw order (eng::WorldDrawList) hold while this stays the same.
    unsigned long long hierarchyVersion() const { return hierarchyVersion_; }
    void touchHierarchy() { ++hierarchyVersion_; }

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

    // The components of one hook in frame order (executionOrder when joined, then creation order).
    // A removed component leaves a hole until the next frame start, so a walk in progress keeps its
    // place; one added during a walk runs in it when it sorts after the component being run.
    class HookList {
    public:
        void insert(Component* c);
        void remove(Component* c);
        void insertBatch(std::vector<Component*>& sorted);
        void compact();
        std::size_t size() const { return entries_.size() - holes_; }
        template <class Fn>
        void walk(Fn&& fn);

    private:
        struct Entry {
            int order;
            unsigned long long sequence;
            Component* c;
        };
        std::size_t lowerBound(int order, unsigned long long sequence) const;
        std::vector<Entry> entries_;
        std::size_t holes_ = 0;
        unsigned long long version_ = 0;  // changes when entries move
    };

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void wake(Component* c);  // awake if needed, then onEnable if active and enabled
    void queueAwake(Component* c);
    void joinPending();
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runRoutines();
    void runDestroys();
    void runPhase(Phase p);
    // Puts the component into exactly the hook lists it belongs to now. Called wherever one of the
    // inputs changes: its enabled flag, its object's activity, its start, its joining, its end.
    void refreshHooks(Component* c);
    static bool findsBefore(const Component& a, const Component& b) {
        if (a.joined_ != b.joined_) return a.joined_;
        if (a.joined_ && a.joinOrder_ != b.joinOrder_) return a.joinOrder_ < b.joinOrder_;
        return a.sequence_ < b.sequence_;
    }
    void*& serviceAt(std::size_t q) {
        if (q >= serviceByIndex_.size()) serviceByIndex_.resize(q + 1, nullptr);
        return serviceByIndex_[q];
    }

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
    unsigned long long hierarchyVersion_ = 1;

    std::vector<Component*> pending_;              // created since the last pending-starts phase; null after removal
    HookList starts_;                              // joined, not started, active and enabled
    HookList updates_;                             // started, active and enabled, with an update hook
    HookList fixed_;                               // started, active and enabled, with a fixedUpdate hook
    std::vector<std::vector<Component*>> byType_;  // live components by class number, any order
    std::size_t liveComponents_ = 0;
    unsigned long long nextSequence_ = 1;

    int creationDepth_ = 0;
    std::vector<Component*> awakeQueue_;
    std::vector<std::vector<Component*>*> wakingBatches_;  // batches being woken, outermost first

    std::vector<RoutineSlot> routines_;
    unsigned long long nextRoutineId_ = 1;

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard_;

    std::vector<Handle<Component>> findCache_;  // by detail::queryIndex of the type asked for
    struct OwnedService {
        std::size_t index;  // detail::queryIndex of its type
        std::shared_ptr<void> ptr;
    };
    std::vector<OwnedService> services_;  // in creation order
    std::vector<void*> serviceByIndex_;   // by detail::queryIndex
    std::vector<std::pair<Phase, std::function<void()>>> phaseHooks_;

    SceneManager scenes_;  // last: destroyed first, while the frame's lists still exist
};

// $VELLUMCAIRN_DATA_DIR, else $XDG_DATA_HOME/vellumcairn when that is absolute, else
// $HOME/.local/share/vellumcairn. Empty when none of them is set, and `error` (when given) says so.
std::filesystem::path resolveDataDir(std::string* error = nullptr);

}  // namespace eng
