#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/dispatch/main_thread_queue.h"
#include "platform/document_database.h"
#include "platform/online_services.h"
#include "platform/platform_account.h"
#include "platform/services_readiness.h"
#include "platform/sign_in_service.h"

namespace plat {

class ServicesDb;

// Scriptable stand-ins for tests: each wraps a real service (usually a local one over an in-memory
// database) and, on cue, lets a call fail, be cancelled, complete some frames late, or never complete.
// Without a cue a call goes to the real service and completes as it would.
struct Cue {
    enum class Kind { Answer, Fail, Cancel, Delay, Never };
    Kind kind = Kind::Answer;
    int frames = 0;                                  // Delay: drains of the main-thread queue added
    ServiceError error = ServiceError::Unavailable;  // Fail: the reported cause

    static Cue answer() { return {}; }
    static Cue fail(ServiceError e = ServiceError::Unavailable) { return {Kind::Fail, 0, e}; }
    static Cue cancel() { return {Kind::Cancel}; }
    static Cue delay(int frames) { return {Kind::Delay, frames}; }
    static Cue never() { return {Kind::Never}; }
};

// The cues of one service, by operation name. A cue pushed for an operation serves its next call
// only; a standing cue serves every call once the pushed ones are used up.
class CueBook {
public:
    void push(std::string op, Cue cue) { once_[std::move(op)].push_back(cue); }
    void always(std::string op, Cue cue) { standing_[std::move(op)] = cue; }
    void clear() { once_.clear(), standing_.clear(); }
    Cue next(const std::string& op);

    // Every call in order, as "op" or "op argument" (collection/id for documents); never a secret.
    const std::vector<std::string>& calls() const { return calls_; }
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void forgetCalls() { calls_.clear(); }

private:
    std::map<std::string, std::deque<Cue>, std::less<>> once_;
    std::map<std::string, Cue, std::less<>> standing_;
    std::vector<std::string> calls_;
};

// Completions held back by a Never cue. release() hands them to the queue, for tests of answers that
// arrive after their caller moved on.
class HeldCompletions {
public:
    std::size_t size() const { return held_.size(); }
    void hold(std::function<void()> fn) { held_.push_back(std::move(fn)); }
    void release(eng::MainThreadQueue& queue);

private:
    std::vector<std::function<void()>> held_;
};

namespace scripted_detail {

template <class A>
A failedAnswer(Completion c) {
    if constexpr (std::is_same_v<A, Completion>) return c;
    else return A::from(std::move(c));
}

// Re-posts itself `frames` times, so the answer comes that many drains later.
template <class A>
void relay(eng::MainThreadQueue& queue, int frames, std::function<void(const A&)> done, A answer) {
    if (frames <= 0) {
        done(answer);
        return;
    }
    queue.post([&queue, frames, done = std::move(done), answer = std::move(answer)]() mutable {
        relay(queue, frames - 1, std::move(done), std::move(answer));
    });
}

// Applies `cue` to one call: `forward(callback)` sends it to the real service with the callback the
// answer must reach.
template <class A, class Forward>
void apply(eng::MainThreadQueue& queue, HeldCompletions& held, const Cue& cue, std::function<void(const A&)> done,
           Forward forward) {
    switch (cue.kind) {
        case Cue::Kind::Fail:
            queue.post([done, a = failedAnswer<A>(Completion::failure(cue.error, "scripted failure"))] { done(a); });
            return;
        case Cue::Kind::Cancel: queue.post([done, a = failedAnswer<A>(Completion::cancel())] { done(a); }); return;
        case Cue::Kind::Answer: forward(std::function<void(const A&)>(std::move(done))); return;
        case Cue::Kind::Delay:
            forward(std::function<void(const A&)>(
                [&queue, frames = cue.frames, done](const A& a) { relay<A>(queue, frames, done, a); }));
            return;
        case Cue::Kind::Never:
            forward(std::function<void(const A&)>([&held, done](const A& a) { held.hold([done, a] { done(a); }); }));
            return;
    }
}

}  // namespace scripted_detail

// Operations: "get", "set", "query". Fail and Cancel never reach the real database (nothing is written).
class ScriptedDocumentDatabase final : public DocumentDatabase {
public:
    ScriptedDocumentDatabase(std::shared_ptr<DocumentDatabase> inner, eng::MainThreadQueue& queue)
        : inner_(std::move(inner)), queue_(queue) {}
    void get(const std::string& collection, const std::string& id, ReadDone done) override;
    void set(const std::string& collection, const std::string& id, Document document, WriteDone done) override;
    void query(const Query& query, QueryDone done) override;

    CueBook cues;
    HeldCompletions held;
    DocumentDatabase& inner() { return *inner_; }

private:
    std::shared_ptr<DocumentDatabase> inner_;
    eng::MainThreadQueue& queue_;
};

// Operations: "anonymous", "credential", "link".
class ScriptedSignInService final : public SignInService {
public:
    ScriptedSignInService(std::shared_ptr<SignInService> inner, eng::MainThreadQueue& queue)
        : inner_(std::move(inner)), queue_(queue) {}
    void signInAnonymously(UserDone done) override;
    void signInWithCredential(const Credential& credential, UserDone done) override;
    void linkWithCredential(const Credential& credential, UserDone done) override;
    std::optional<User> currentUser() const override { return inner_->currentUser(); }

    CueBook cues;
    HeldCompletions held;

private:
    std::shared_ptr<SignInService> inner_;
    eng::MainThreadQueue& queue_;
};

// Operations: "signInLocal", "credential". The set-up calls are recorded too ("configure", "activate").
class ScriptedPlatformAccount final : public PlatformAccount {
public:
    ScriptedPlatformAccount(std::shared_ptr<PlatformAccount> inner, eng::MainThreadQueue& queue)
        : inner_(std::move(inner)), queue_(queue) {}
    Provider provider() const override { return inner_->provider(); }
    void configure(const PlayGamesConfig& config) override;
    void setDebugLog(bool on) override { inner_->setDebugLog(on); }
    void activate() override;
    void signInLocal(std::function<void(const Completion&)> done) override;
    bool signedInLocal() const override { return inner_->signedInLocal(); }
    std::string displayName() const override { return inner_->displayName(); }
    std::string serverAuthCode() const override { return inner_->serverAuthCode(); }
    void requestCredential(std::function<void(const Answer<Credential>&)> done) override;

    CueBook cues;
    HeldCompletions held;
    PlayGamesConfig lastConfig;

private:
    std::shared_ptr<PlatformAccount> inner_;
    eng::MainThreadQueue& queue_;
};

// Operation: "check". `available` decides what an answered check says.
class ScriptedReadiness final : public ServicesReadiness {
public:
    explicit ScriptedReadiness(eng::MainThreadQueue& queue) : queue_(queue) {}
    void checkDependencies(std::function<void(const Answer<Readiness>&)> done) override;

    bool available = true;
    CueBook cues;
    HeldCompletions held;

private:
    eng::MainThreadQueue& queue_;
};

// Every service scripted, over local services on an in-memory database (or `file`).
struct ScriptedServices {
    std::shared_ptr<ServicesDb> db;  // the "server side", for a test to arrange or inspect
    std::shared_ptr<OnlineServices> services;
    std::shared_ptr<ScriptedReadiness> readiness;
    std::shared_ptr<ScriptedSignInService> signIn;
    std::shared_ptr<ScriptedPlatformAccount> playGames;
    std::shared_ptr<ScriptedPlatformAccount> gameCenter;
    std::shared_ptr<ScriptedDocumentDatabase> documents;

    static ScriptedServices create(eng::MainThreadQueue& queue, PlatformKind platform,
                                   std::string playerName = "Tester", const std::string& file = {});
};

}  // namespace plat
