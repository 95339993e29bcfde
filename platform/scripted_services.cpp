/*
 * Wraps online services so that a test decides how a call ends. A scripted call is recorded, takes
 * the next cue for its operation and goes to apply, which either posts a failure or cancellation
 * to the queue or forwards the call and passes on, delays or holds its completion. CueBook picks
 * the cue, and HeldCompletions keeps what a Never cue stopped until release. The create function
 * stacks the wrappers over local services that share one database. The wrappers keep references to
 * the queue, so it must outlive them.
 */
#include "platform/scripted_services.h"

#include "platform/local_services.h"
#include "platform/services_db.h"

namespace plat {

using scripted_detail::apply;

// Pushed cues go first, oldest first, then the standing cue, then a plain answer. After
// push("get", fail()) and always("get", delay(2)), the first get fails and later ones come two
// drains late.
Cue CueBook::next(const std::string& op) {
    // A used-up deque stays in the map, so finding the key is not enough: front() on an empty
    // deque is undefined.
    if (auto it = once_.find(op); it != once_.end() && !it->second.empty()) {
        Cue c = it->second.front();
        it->second.pop_front();
        return c;
    }
    if (auto it = standing_.find(op); it != standing_.end()) return it->second;
    return Cue::answer();
}

void HeldCompletions::release(eng::MainThreadQueue& queue) {
    for (auto& fn : held_) queue.post(std::move(fn));
    // The functions left here are moved-from; clearing them keeps a second release from posting
    // them again.
    held_.clear();
}

// ---- documents ----

void ScriptedDocumentDatabase::get(const std::string& collection, const std::string& id, ReadDone done) {
    cues.record("get " + collection + "/" + id);
    // The lambda may capture the arguments by reference because apply calls it before returning or
    // not at all. Only the callback lives on.
    apply<Answer<DocumentSnapshot>>(queue_, held, cues.next("get"), std::move(done),
                                    [&](ReadDone cb) { inner_->get(collection, id, std::move(cb)); });
}

void ScriptedDocumentDatabase::set(const std::string& collection, const std::string& id, Document document,
                                   WriteDone done) {
    cues.record("set " + collection + "/" + id);
    // Under Never the write still reaches the inner database and only its report waits in held.
    // Under Fail or Cancel the document is dropped here.
    apply<Completion>(queue_, held, cues.next("set"), std::move(done),
                      [&](WriteDone cb) { inner_->set(collection, id, std::move(document), std::move(cb)); });
}

void ScriptedDocumentDatabase::query(const Query& q, QueryDone done) {
    cues.record("query " + q.collection);
    apply<Answer<std::vector<DocumentSnapshot>>>(queue_, held, cues.next("query"), std::move(done),
                                                 [&](QueryDone cb) { inner_->query(q, std::move(cb)); });
}

// ---- sign-in ----

void ScriptedSignInService::signInAnonymously(UserDone done) {
    cues.record("anonymous");
    apply<Answer<User>>(queue_, held, cues.next("anonymous"), std::move(done),
                        [&](UserDone cb) { inner_->signInAnonymously(std::move(cb)); });
}

void ScriptedSignInService::signInWithCredential(const Credential& credential, UserDone done) {
    cues.record(std::string("credential ") + providerName(credential.provider));
    // The cue's key is the bare operation name, while the recorded call also names the provider.
    // One "credential" cue therefore serves either provider.
    apply<Answer<User>>(queue_, held, cues.next("credential"), std::move(done),
                        [&](UserDone cb) { inner_->signInWithCredential(credential, std::move(cb)); });
}

void ScriptedSignInService::linkWithCredential(const Credential& credential, UserDone done) {
    cues.record(std::string("link ") + providerName(credential.provider));
    apply<Answer<User>>(queue_, held, cues.next("link"), std::move(done),
                        [&](UserDone cb) { inner_->linkWithCredential(credential, std::move(cb)); });
}

// ---- platform account ----

void ScriptedPlatformAccount::configure(const PlayGamesConfig& config) {
    cues.record("configure");
    lastConfig = config;
    // There is no callback to carry a failure, so no cue is consulted and the call is forwarded.
    inner_->configure(config);
}

void ScriptedPlatformAccount::activate() {
    cues.record("activate");
    inner_->activate();
}

void ScriptedPlatformAccount::signInLocal(std::function<void(const Completion&)> done) {
    cues.record("signInLocal");
    apply<Completion>(queue_, held, cues.next("signInLocal"), std::move(done),
                      [&](std::function<void(const Completion&)> cb) { inner_->signInLocal(std::move(cb)); });
}

void ScriptedPlatformAccount::requestCredential(std::function<void(const Answer<Credential>&)> done) {
    cues.record("credential");
    apply<Answer<Credential>>(
        queue_, held, cues.next("credential"), std::move(done),
        [&](std::function<void(const Answer<Credential>&)> cb) { inner_->requestCredential(std::move(cb)); });
}

// ---- readiness ----

void ScriptedReadiness::checkDependencies(std::function<void(const Answer<Readiness>&)> done) {
    cues.record("check");
    apply<Answer<Readiness>>(queue_, held, cues.next("check"), std::move(done),
                             [&](std::function<void(const Answer<Readiness>&)> cb) {
                                 // No inner service exists here, so this lambda posts the answer
                                 // itself. It copies `available` at the time of the call; a later
                                 // change does not alter an answer already under way.
                                 queue_.post([cb = std::move(cb), ok = available] {
                                     cb(Answer<Readiness>::success(ok ? Readiness::Available : Readiness::Unavailable));
                                 });
                             });
}

// ---- the bundle ----

ScriptedServices ScriptedServices::create(eng::MainThreadQueue& queue, PlatformKind platform, std::string playerName,
                                          const std::string& file) {
    ScriptedServices s;
    std::string why;
    s.db = ServicesDb::open(file, why);
    LocalServicesConfig config{platform, std::move(playerName), true};
    auto local = BuildLocalServices(s.db, why, config, queue);

    s.readiness = std::make_shared<ScriptedReadiness>(queue);
    // A database that could not be opened shows up as an Unavailable readiness answer.
    s.readiness->available = s.db != nullptr;
    s.signIn = std::make_shared<ScriptedSignInService>(local->signIn, queue);
    s.playGames = std::make_shared<ScriptedPlatformAccount>(local->playGames, queue);
    s.gameCenter = std::make_shared<ScriptedPlatformAccount>(local->gameCenter, queue);
    // The database's writer is whoever the scripted sign-in has signed in.
    s.documents = std::make_shared<ScriptedDocumentDatabase>(
        std::make_shared<LocalDocumentDatabase>(s.db, s.signIn, queue), queue);

    // The bundle shares these same objects under its own members, so a cue pushed through s.signIn
    // acts on calls made through s.services.
    s.services = std::make_shared<OnlineServices>();
    s.services->platform = platform;
    s.services->readiness = s.readiness;
    s.services->signIn = s.signIn;
    s.services->playGames = s.playGames;
    s.services->gameCenter = s.gameCenter;
    s.services->documents = s.documents;
    return s;
}

}  // namespace plat
