#include "engine/core/app.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

App* App::current_ = nullptr;

namespace detail {
int nextComponentTypeIndex() {
    static int next = 0;
    return next++;
}
std::size_t nextQueryIndex() {
    static std::size_t next = 0;
    return next++;
}
}  // namespace detail

std::filesystem::path resolveDataDir(std::string* error) {
    if (error) error->clear();
    if (const char* d = std::getenv("VELLUMCAIRN_DATA_DIR"); d && *d) return d;
    // Relative values are invalid by the XDG rule and are ignored: they would follow the current folder.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && std::filesystem::path(x).is_absolute())
        return std::filesystem::path(x) / "vellumcairn";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/vellumcairn";
    // Never the current folder: the saved game would then depend on where the program was started.
    if (error)
        *error =
            "no data folder: HOME is not set (nor an absolute XDG_DATA_HOME, nor VELLUMCAIRN_DATA_DIR); "
            "set one of them or pass --data-dir";
    return {};
}

App::App(AppConfig config) : config_(std::move(config)), seeded_(config_.seed), random_(&seeded_), scenes_(*this) {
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
    while (!services_.empty()) {
        // Out of the lookup before it goes: its destructor may ask for the services still there.
        std::shared_ptr<void> last = std::move(services_.back().ptr);
        serviceByIndex_[services_.back().index] = nullptr;
        services_.pop_back();
        last.reset();
    }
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
    c->pendingSlot_ = pending_.size();
    pending_.push_back(c);
    ++liveComponents_;
    assert(c->typeIndex_ >= 0 && "components are added with GameObject::add");
    const auto k = std::size_t(c->typeIndex_);
    if (k >= byType_.size()) byType_.resize(k + 1);
    c->typeSlot_ = byType_[k].size();
    byType_[k].push_back(c);
}

void App::unregisterComponent(Component* c) {
    if (c->joined_) {
        if (c->inStarts_) starts_.remove(c);
        if (c->inUpdates_) updates_.remove(c);
        if (c->inFixed_) fixed_.remove(c);
        c->inStarts_ = c->inUpdates_ = c->inFixed_ = false;
        c->joined_ = false;
    } else if (c->pendingSlot_ < pending_.size() && pending_[c->pendingSlot_] == c) {
        pending_[c->pendingSlot_] = nullptr;
    }
    --liveComponents_;
    auto& list = byType_[std::size_t(c->typeIndex_)];
    Component* moved = list.back();
    list[c->typeSlot_] = moved;
    moved->typeSlot_ = c->typeSlot_;
    list.pop_back();
    // The waking batches skip destroyed components; they are cut from them only before their memory
    // goes (runDestroys), so tearing down a large tree inside a scene build stays linear.
}

void App::refreshHooks(Component* c) {
    if (!c->joined_) return;  // joins at the next frame start
    const bool live = c->isActiveAndEnabled();
    auto place = [c](HookList& list, bool& in, bool want) {
        if (in == want) return;
        in = want;
        if (want) list.insert(c);
        else list.remove(c);
    };
    place(starts_, c->inStarts_, live && !c->started_);
    place(updates_, c->inUpdates_, live && c->started_ && !c->noUpdate_);
    place(fixed_, c->inFixed_, live && c->started_ && !c->noFixedUpdate_);
}

void App::joinPending() {
    starts_.compact();
    updates_.compact();
    fixed_.compact();
    std::erase(pending_, nullptr);
    if (pending_.empty()) return;
    // Not started yet, so of the three lists only the starts can take them.
    std::vector<Component*> joining;
    joining.reserve(pending_.size());
    for (Component* c : pending_) {
        c->joined_ = true;
        c->joinOrder_ = c->executionOrder_;
        if (c->isActiveAndEnabled() && !c->started_) {
            c->inStarts_ = true;
            joining.push_back(c);
        }
    }
    pending_.clear();
    std::stable_sort(joining.begin(), joining.end(), [](const Component* a, const Component* b) {
        return a->joinOrder_ != b->joinOrder_ ? a->joinOrder_ < b->joinOrder_ : a->sequence_ < b->sequence_;
    });
    starts_.insertBatch(joining);
}

std::size_t App::HookList::lowerBound(int order, unsigned long long sequence) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair{order, sequence},
                               [](const Entry& e, const std::pair<int, unsigned long long>& k) {
                                   return e.order != k.first ? e.order < k.first : e.sequence < k.second;
                               });
    return std::size_t(it - entries_.begin());
}

void App::HookList::insert(Component* c) {
    const std::size_t at = lowerBound(c->joinOrder_, c->sequence_);
    if (at < entries_.size() && entries_[at].sequence == c->sequence_) {
        // Its own hole from earlier in this frame: nothing moves.
        if (!entries_[at].c) --holes_;
        entries_[at].c = c;
        return;
    }
    entries_.insert(entries_.begin() + long(at), Entry{c->joinOrder_, c->sequence_, c});
    ++version_;
}

void App::HookList::remove(Component* c) {
    const std::size_t at = lowerBound(c->joinOrder_, c->sequence_);
    if (at < entries_.size() && entries_[at].c == c) {
        entries_[at].c = nullptr;
        ++holes_;
    }
}

void App::HookList::insertBatch(std::vector<Component*>& sorted) {
    if (sorted.empty()) return;
    const auto mid = long(entries_.size());
    for (Component* c : sorted) entries_.push_back(Entry{c->joinOrder_, c->sequence_, c});
    std::inplace_merge(entries_.begin(), entries_.begin() + mid, entries_.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    ++version_;
}

void App::HookList::compact() {
    // Holes are kept while they are few: an object switched off and on again finds its own.
    if (holes_ == 0 || holes_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.c; });
    holes_ = 0;
    ++version_;
}

template <class Fn>
void App::HookList::walk(Fn&& fn) {
    std::size_t i = 0;
    unsigned long long seen = version_;
    bool any = false;
    int lastOrder = 0;
    unsigned long long lastSequence = 0;
    for (;;) {
        if (version_ != seen) {
            // Entries moved under us: go on after the last one run.
            seen = version_;
            i = any ? lowerBound(lastOrder, lastSequence + 1) : 0;
        }
        if (i >= entries_.size()) return;
        const Entry e = entries_[i++];
        if (!e.c) continue;
        any = true;
        lastOrder = e.order;
        lastSequence = e.sequence;
        fn(e.c);
    }
}

std::size_t App::liveComponentCount() const { return liveComponents_; }

std::size_t App::routineCount() const {
    std::size_t n = 0;
    for (auto& s : routines_) n += !s.cancelled && s.handle && !s.handle.done();
    return n;
}

void App::runStarts() {
    starts_.walk([this](Component* c) {
        c->started_ = true;
        refreshHooks(c);
        c->start();
    });
}

void App::runFixedSteps() {
    if (time_.timeScale <= 0.0f) return;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;  // inside a step, deltaTime is the step length
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
        fixed_.walk([this](Component* c) {
            c->fixedUpdate();
            if (c->noFixedUpdate_) refreshHooks(c);  // it has no hook: drop it for good
        });
        runPhase(Phase::FixedStep);
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // A long frame does not queue up steps forever: what is beyond the cap is dropped.
    if (fixedAccumulator_ >= time_.fixedDeltaTime) fixedAccumulator_ = 0.0f;
    time_.deltaTime = frameDelta;
}

void App::runUpdates() {
    updates_.walk([this](Component* c) {
        c->update();
        if (c->noUpdate_) refreshHooks(c);
    });
}

void App::runPhase(Phase p) {
    for (std::size_t i = 0; i < phaseHooks_.size(); ++i)
        if (phaseHooks_[i].first == p) phaseHooks_[i].second();
}

RoutineId App::startRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    owner->hadRoutine_ = true;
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
    // Called for every component switched off or destroyed; the list holds every routine of the app.
    if (!owner->hadRoutine_) return;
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
    // A creation batch left open across frames must not keep pointers to what is freed now.
    if (!awakeQueue_.empty() || !wakingBatches_.empty()) {
        auto gone = [](Component* c) { return c && c->destroyed_; };
        std::replace_if(awakeQueue_.begin(), awakeQueue_.end(), gone, static_cast<Component*>(nullptr));
        for (auto* batch : wakingBatches_)
            std::replace_if(batch->begin(), batch->end(), gone, static_cast<Component*>(nullptr));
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
