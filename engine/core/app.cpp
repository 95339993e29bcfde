#include "engine/core/app.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

App* App::current_ = nullptr;

std::filesystem::path resolveDataDir(std::string* error) {
    if (error) error->clear();
    if (const char* d = std::getenv("VELLUMCAIRN_DATA_DIR"); d && *d) return d;
    // Relative values are invalid by the XDG rule and are ignored: they would follow the current folder.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && std::filesystem::path(x).is_absolute())
        return std::filesystem::path(x) / "vellumcairn";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/vellumcairn";
    // Never the current folder: the saved game would then depend on where the program was started.
    if (error)
        *error = "no data folder: HOME is not set (nor an absolute XDG_DATA_HOME, nor VELLUMCAIRN_DATA_DIR); "
                 "set one of them or pass --data-dir";
    return {};
}

App::App(AppConfig config)
    : config_(std::move(config)), seeded_(config_.seed), random_(&seeded_), scenes_(*this) {
    dataDir_ = config_.dataDir.empty() ? resolveDataDir(&dataDirError_) : config_.dataDir;
    assert(!current_ && "only one App may exist at a time");
    current_ = this;
}

App::~App() {
    scenes_.unloadAll();
    for (auto& slot : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    graveyard_.clear();
    findCache_.clear();
    // Objects go before the services their components may still hold pointers into.
    sceneGraveyard_.clear();
    while (!services_.empty()) services_.pop_back();
    if (current_ == this) current_ = nullptr;
}

void App::onPhase(Phase phase, std::function<void()> hook) { phaseHooks_.emplace_back(phase, std::move(hook)); }

GameObject& App::instantiate(const Template& t) {
    GameObject& o = scenes_.active().spawn(t.name);
    beginCreation();
    if (t.build) t.build(o);
    endCreation();
    return o;
}

GameObject& App::instantiate(const Template& t, Vec2 position) {
    GameObject& o = scenes_.active().spawn(t.name);
    o.setLocalPosition(position);
    beginCreation();
    if (t.build) t.build(o);
    endCreation();
    return o;
}

GameObject& App::instantiate(const Template& t, GameObject& parent) {
    GameObject& o = parent.addChild(t.name);
    beginCreation();
    if (t.build) t.build(o);
    endCreation();
    return o;
}

void App::endCreation() {
    assert(creationDepth_ > 0 && "endCreation without beginCreation");
    if (creationDepth_ == 0) return;  // released: an unpaired end must not leave the count below zero
    if (--creationDepth_ > 0) return;
    // Wake in creation order. An awake may instantiate templates, which open and close a batch of
    // their own: this batch is moved aside first, so the nested one wakes only what it created and
    // never runs onEnable of a component whose awake has not returned yet.
    std::vector<Component*> batch;
    batch.swap(awakeQueue_);
    wakingBatches_.push_back(&batch);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c && !c->destroyed_ && c->owner_->activeInHierarchy()) wake(c);
    }
    wakingBatches_.pop_back();
}

void App::queueAwake(Component* c) { awakeQueue_.push_back(c); }

void App::wake(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (!c->destroyed_ && c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->onEnable();
    }
}

void App::registerComponent(Component* c) {
    c->sequence_ = nextSequence_++;
    pending_.push_back(c);
}

void App::unregisterComponent(Component* c) {
    if (c->registrySlot_ >= 0) {
        registry_[std::size_t(c->registrySlot_)] = nullptr;
        registryHoles_ = true;
        c->registrySlot_ = -1;
    } else {
        std::replace(pending_.begin(), pending_.end(), c, static_cast<Component*>(nullptr));
    }
    std::replace(awakeQueue_.begin(), awakeQueue_.end(), c, static_cast<Component*>(nullptr));
    for (auto* batch : wakingBatches_) std::replace(batch->begin(), batch->end(), c, static_cast<Component*>(nullptr));
}

void App::joinPending() {
    if (registryHoles_) {
        std::erase(registry_, nullptr);
        registryHoles_ = false;
    }
    std::erase(pending_, nullptr);
    if (!pending_.empty()) {
        auto byOrder = [](const Component* a, const Component* b) {
            return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                            : a->sequence_ < b->sequence_;
        };
        std::stable_sort(pending_.begin(), pending_.end(), byOrder);
        const auto mid = long(registry_.size());
        registry_.insert(registry_.end(), pending_.begin(), pending_.end());
        std::inplace_merge(registry_.begin(), registry_.begin() + mid, registry_.end(), byOrder);
        pending_.clear();
    }
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registrySlot_ = long(i);
}

void App::forEachLiveComponent(const std::function<void(Component*)>& fn) {
    for (Component* c : registry_)
        if (c && !c->destroyed_) fn(c);
    for (Component* c : pending_)
        if (c && !c->destroyed_) fn(c);
}

std::size_t App::liveComponentCount() const {
    std::size_t n = 0;
    for (Component* c : registry_) n += c != nullptr;
    for (Component* c : pending_) n += c != nullptr;
    return n;
}

std::size_t App::routineCount() const {
    std::size_t n = 0;
    for (auto& s : routines_) n += !s.cancelled && s.handle && !s.handle.done();
    return n;
}

void App::runStarts() {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
}

void App::runFixedSteps() {
    if (time_.timeScale <= 0.0f) return;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;  // inside a step, deltaTime is the step length
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
        for (std::size_t i = 0; i < registry_.size(); ++i) {
            Component* c = registry_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
        }
        runPhase(Phase::FixedStep);
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // A long frame does not queue up steps forever: what is beyond the cap is dropped.
    if (fixedAccumulator_ >= time_.fixedDeltaTime) fixedAccumulator_ = 0.0f;
    time_.deltaTime = frameDelta;
}

void App::runUpdates() {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void App::runPhase(Phase p) {
    for (std::size_t i = 0; i < phaseHooks_.size(); ++i)
        if (phaseHooks_[i].first == p) phaseHooks_[i].second();
}

RoutineId App::startRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineId id{nextRoutineId_++};
    routines_.push_back(RoutineSlot{owner, h, id, false, false, time_.frameCount});
    // Run to the first wait now. Look the slot up by id afterwards: the routine may start others.
    resume(routines_.back());
    return id;
}

void App::resume(RoutineSlot& slotRef) {
    const RoutineId id = slotRef.id;
    slotRef.running = true;
    Routine::Handle h = slotRef.handle;
    h.resume();
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& s) { return s.id == id; });
    it->running = false;
    if (it->cancelled || h.done()) {
        h.destroy();
        it->handle = {};
        it->cancelled = true;
    }
}

void App::stopRoutine(Component* owner, RoutineId id) {
    for (auto& s : routines_)
        if (s.owner == owner && s.id == id && !s.cancelled) {
            s.cancelled = true;
            if (!s.running && s.handle) {
                s.handle.destroy();
                s.handle = {};
            }
        }
}

void App::cancelRoutines(Component* owner) {
    for (auto& s : routines_)
        if (s.owner == owner && !s.cancelled) {
            s.cancelled = true;
            if (!s.running && s.handle) {
                s.handle.destroy();
                s.handle = {};
            }
        }
}

void App::runRoutines() {
    const std::size_t count = routines_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& s = routines_[i];
        if (s.cancelled || !s.handle || s.startFrame == time_.frameCount) continue;
        RoutineWait& w = s.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::GameSeconds:
                w.remaining -= time_.deltaTime;
                ready = w.remaining <= 0.0f && time_.timeScale > 0.0f;
                break;
            case RoutineWait::Kind::RealSeconds:
                w.remaining -= time_.unscaledDeltaTime;
                ready = w.remaining <= 0.0f;
                break;
        }
        if (ready) resume(routines_[i]);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.cancelled && !s.running; });
}

void App::runDestroys() {
    // onDestroy may destroy more objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : batch) {
            GameObject* o = h.get();
            if (!o || o->destroyed_) continue;
            o->tearDown();
            bury(o->detachFromOwner());
        }
    }
    graveyard_.clear();
    sceneGraveyard_.clear();
}

void App::step(float realSeconds) {
    if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;  // NaN and negatives: a frame of no time
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.unscaledTime += realSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    mainThread_.drain();
    joinPending();
    runStarts();
    runFixedSteps();
    runUpdates();
    runRoutines();
    runPhase(Phase::LateFrame);
    runDestroys();
    runPhase(Phase::Render);
}

}  // namespace eng
