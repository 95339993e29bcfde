#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/hosted/pg_connection.h"
#include "platform/online_services.h"

namespace eng {
class MainThreadQueue;
}

namespace plat {

// The online services hosted on a PostgreSQL server that every player's game talks to (the schema
// and its rules: platform/hosted/sql). Every call goes to one worker thread that owns the connection;
// its completion reaches the game through the main-thread queue, so a frame never waits on the
// server. A call while the server cannot be reached fails with Unavailable at once; the worker opens
// the connection again on the next call, backing off (1 s, doubling to 16 s) while it keeps failing.
struct HostedServicesConfig {
    std::string url;  // a libpq connection URI; its password is never shown or logged
    // Where the device keeps what it needs to sign in again: the session and the user it stands
    // for, readable by this desktop user only. Empty: nothing is kept (tests).
    std::filesystem::path sessionFile;
    PlatformKind platform = PlatformKind::Android;
    std::string playerName;  // empty: the desktop user's name
    bool debugLog = kDebugBuild;
    pg::Limits limits;
};

std::shared_ptr<OnlineServices> OpenHostedServices(const HostedServicesConfig& config, eng::MainThreadQueue& queue);

namespace hosted {

// The worker and its connection. Jobs run in the order they were given.
class Link {
public:
    // What a job calls statements through: it connects on demand, with the back-off above.
    class Caller {
    public:
        pg::Reply call(std::string_view sql, const std::vector<std::optional<std::string>>& params = {});

    private:
        friend class Link;
        explicit Caller(Link& link) : link_(link) {}
        Link& link_;
    };
    using Job = std::function<void(Caller&)>;

    Link(std::string url, pg::Limits limits, eng::MainThreadQueue& queue);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    // Stops the worker: a statement under way is given up within 100 ms; queued jobs never complete.
    ~Link();

    void run(Job job);
    eng::MainThreadQueue& queue() { return queue_; }
    const std::string& shownUrl() const { return shownUrl_; }

private:
    void work();
    pg::Reply callNow(std::string_view sql, const std::vector<std::optional<std::string>>& params);

    const std::string url_;
    const std::string shownUrl_;
    const pg::Limits limits_;
    eng::MainThreadQueue& queue_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stop_{false};

    // Worker only.
    std::unique_ptr<pg::Connection> conn_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::milliseconds backoff_{0};
    std::string lastProblem_;

    std::thread thread_;  // last: started once everything above is built
};

// The device's sign-in state, shared by the services of one run.
struct Session {
    std::mutex mutex;
    std::string secret;  // the server's session: never logged or shown
    std::optional<User> user;
    std::filesystem::path file;

    void load();
    void store();  // on the worker, after a sign-in
};

}  // namespace hosted

struct HostedPlatformState;

class HostedSignInService final : public SignInService {
public:
    // `playGames`: the device's Play Games account, whose code may have been left for the sign-in to
    // fetch (see HostedPlatformAccount::signInLocal); may be null.
    HostedSignInService(std::shared_ptr<hosted::Link> link, std::shared_ptr<hosted::Session> session, bool debugLog,
                        std::shared_ptr<const HostedPlatformState> playGames = nullptr);
    void signInAnonymously(UserDone done) override;
    void signInWithCredential(const Credential& credential, UserDone done) override;
    void linkWithCredential(const Credential& credential, UserDone done) override;
    std::optional<User> currentUser() const override;

private:
    void signIn(std::string sql, std::vector<std::optional<std::string>> params, UserDone done, const char* what);

    std::shared_ptr<hosted::Link> link_;
    std::shared_ptr<hosted::Session> session_;
    bool debugLog_;
    std::shared_ptr<const HostedPlatformState> playGames_;
};

class HostedDocumentDatabase final : public DocumentDatabase {
public:
    HostedDocumentDatabase(std::shared_ptr<hosted::Link> link, std::shared_ptr<hosted::Session> session);
    void get(const std::string& collection, const std::string& id, ReadDone done) override;
    void set(const std::string& collection, const std::string& id, Document document, WriteDone done) override;
    void query(const Query& query, QueryDone done) override;

private:
    std::shared_ptr<hosted::Link> link_;
    std::shared_ptr<hosted::Session> session_;
};

// Main thread only; shared with the completions the worker posts.
struct HostedPlatformState {
    Provider provider = Provider::PlayGames;
    std::string playerName;
    PlayGamesConfig config;
    bool debugLog = false;
    bool active = false;
    bool signedIn = false;
    std::string serverAuthCode;
    // The server could not be reached at the local sign-in: the sign-in fetches the code itself.
    bool codePending = false;
};

// Play Games or Game Center on this desktop, vouched for by the server: the local player is the
// desktop user (or the name given), and a local sign-in asks the server for a one-time grant. The
// local sign-in is the device's own business and succeeds while the server is away; Play Games then
// has no code yet, and the sign-in service fetches one when it can (so its retry panel retries).
class HostedPlatformAccount final : public PlatformAccount {
public:
    HostedPlatformAccount(Provider provider, std::string playerName, std::shared_ptr<hosted::Link> link);
    Provider provider() const override { return state_->provider; }
    void configure(const PlayGamesConfig& config) override { state_->config = config; }
    void setDebugLog(bool on) override { state_->debugLog = on; }
    void activate() override { state_->active = true; }
    void signInLocal(std::function<void(const Completion&)> done) override;
    bool signedInLocal() const override { return state_->signedIn; }
    std::string displayName() const override { return state_->signedIn ? state_->playerName : std::string(); }
    std::string serverAuthCode() const override { return state_->serverAuthCode; }
    void requestCredential(std::function<void(const Answer<Credential>&)> done) override;

    using State = HostedPlatformState;
    std::shared_ptr<const State> state() const { return state_; }

private:
    void grant(std::function<void(Answer<std::string>)> then);
    std::shared_ptr<State> state_;
    std::shared_ptr<hosted::Link> link_;
};

// Available when the URL is one: the server being down is not the device's problem, and the
// sign-in that follows offers its retry.
class HostedReadiness final : public ServicesReadiness {
public:
    HostedReadiness(std::string urlProblem, std::shared_ptr<hosted::Link> link)
        : urlProblem_(std::move(urlProblem)), link_(std::move(link)) {}
    void checkDependencies(std::function<void(const Answer<Readiness>&)> done) override;

private:
    std::string urlProblem_;
    std::shared_ptr<hosted::Link> link_;
};

// A document as the server keeps it (a JSON array of [name, kind, value]) and back. Texts must be
// UTF-8 without NUL there; encode answers none for another text, with `why` set.
std::optional<std::string> encodeDocument(const Document& document, std::string& why);
std::optional<Document> decodeDocument(std::string_view json);
// A text[] parameter: {"a","b"} with every element quoted.
std::string textArray(const std::vector<std::string>& items);

}  // namespace plat
