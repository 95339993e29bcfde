#include "platform/hosted/hosted_services.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/dispatch/main_thread_queue.h"
#include "platform/hosted/hosted_event_sink.h"
#include "platform/services_db.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
using Params = std::vector<std::optional<std::string>>;
constexpr std::chrono::milliseconds kFirstBackoff{1000};
constexpr std::chrono::milliseconds kLastBackoff{16000};

template <class A, class F>
void post(eng::MainThreadQueue& queue, F done, A answer) {
    queue.post([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= s.size()) return false;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((n >> 6) != 0x2) return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

std::vector<Provider> providersOf(const std::optional<std::string>& array) {
    std::vector<Provider> out;
    if (!array) return out;
    if (array->find("game-center") != std::string::npos) out.push_back(Provider::GameCenter);
    if (array->find("play-games") != std::string::npos) out.push_back(Provider::PlayGames);
    return out;
}

// A sign-in's answer row: session, uid, display_name, anonymous, providers.
std::optional<std::pair<std::string, User>> signedInOf(const pg::Reply& r) {
    if (!r.ok || r.rows.size() != 1 || r.rows[0].size() != 5 || !r.rows[0][0] || !r.rows[0][1]) return std::nullopt;
    const auto& row = r.rows[0];
    User u{*row[1], row[2].value_or(""), row[3].value_or("f") == "t", providersOf(row[4])};
    return std::pair{*row[0], std::move(u)};
}

}  // namespace

// ---- documents on the server ----

std::string textArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (char c : items[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

std::optional<std::string> encodeDocument(const Document& document, std::string& why) {
    nlohmann::json fields = nlohmann::json::array();
    for (const Field& f : document.fields) {
        if (!validUtf8(f.name)) {
            why = "a field name that is not UTF-8 without NUL";
            return std::nullopt;
        }
        nlohmann::json value;
        const char* kind = fieldKindName(f.value);
        if (const auto* t = std::get_if<std::string>(&f.value)) {
            if (!validUtf8(*t)) {
                why = "a text that is not UTF-8 without NUL";
                return std::nullopt;
            }
            value = *t;
        } else if (const auto* d = std::get_if<double>(&f.value)) {
            if (std::isnan(*d)) value = "NaN";
            else if (std::isinf(*d)) value = *d > 0 ? "Infinity" : "-Infinity";
            else value = *d;
        } else if (const auto* n = std::get_if<std::int64_t>(&f.value)) {
            value = *n;
        } else if (const auto* b = std::get_if<bool>(&f.value)) {
            value = *b;
        }
        fields.push_back(nlohmann::json::array({f.name, kind, std::move(value)}));
    }
    return fields.dump();
}

std::optional<Document> decodeDocument(std::string_view json) {
    const nlohmann::json fields = nlohmann::json::parse(json, nullptr, false);
    if (!fields.is_array()) return std::nullopt;
    Document d;
    for (const auto& f : fields) {
        if (!f.is_array() || f.size() != 3 || !f[0].is_string() || !f[1].is_string()) continue;
        const std::string kind = f[1].get<std::string>();
        const auto& v = f[2];
        FieldValue value;
        if (kind == "null") {
            value = nullptr;
        } else if (kind == "bool" && v.is_boolean()) {
            value = v.get<bool>();
        } else if (kind == "int" && v.is_number_integer()) {
            value = v.get<std::int64_t>();
        } else if (kind == "double" && v.is_number()) {
            value = v.get<double>();
        } else if (kind == "double" && v.is_string()) {
            const std::string s = v.get<std::string>();
            value = s == "NaN" ? std::nan("") : s == "-Infinity" ? -INFINITY : INFINITY;
        } else if (kind == "text" && v.is_string()) {
            value = v.get<std::string>();
        } else {
            continue;  // a kind a newer build may know: the document reads without it
        }
        d.fields.push_back({f[0].get<std::string>(), std::move(value)});
    }
    return d;
}

namespace hosted {

// ---- the worker ----

Link::Link(std::string url, pg::Limits limits, eng::MainThreadQueue& queue)
    : url_(std::move(url)), shownUrl_(pg::redactUrl(url_)), limits_(limits), queue_(queue), thread_([this] {
          work();
      }) {}

Link::~Link() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Link::run(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Link::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Caller caller(*this);
        job(caller);
    }
}

pg::Reply Link::Caller::call(std::string_view sql, const std::vector<std::optional<std::string>>& params) {
    return link_.callNow(sql, params);
}

pg::Reply Link::callNow(std::string_view sql, const std::vector<std::optional<std::string>>& params) {
    if (!conn_ || !conn_->healthy()) {
        conn_.reset();
        const auto now = Clock::now();
        if (now < nextAttempt_) {
            pg::Reply r;
            const auto wait = std::chrono::duration_cast<std::chrono::seconds>(nextAttempt_ - now).count() + 1;
            r.message = fmt::format("{} (trying again in {} s)", lastProblem_, wait);
            r.connectionLost = true;
            return r;
        }
        std::string error;
        conn_ = pg::Connection::open(url_, limits_, error, &stop_);
        if (!conn_) {
            backoff_ = backoff_.count() == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLastBackoff);
            nextAttempt_ = Clock::now() + backoff_;
            // One line while the problem lasts: it names the URL, never its password.
            if (error != lastProblem_)
                eng::log::warn("services", "the online services cannot be reached: {}; the sign-in offers a retry",
                               error);
            lastProblem_ = error;
            pg::Reply r;
            r.message = error;
            r.connectionLost = true;
            return r;
        }
        if (!lastProblem_.empty()) eng::log::info("services", "connected again to {}", shownUrl_);
        lastProblem_.clear();
        backoff_ = std::chrono::milliseconds(0);
    }
    pg::Reply r = conn_->call(sql, params);
    if (r.connectionLost) {
        // The next call opens it again at once; only a failed opening backs off.
        conn_.reset();
        lastProblem_ = fmt::format("lost the connection to {}: {}", shownUrl_, r.message);
        eng::log::warn("services", "{}", lastProblem_);
        r.message = lastProblem_;
    }
    return r;
}

// ---- what the device keeps ----

void Session::load() {
    std::lock_guard lock(mutex);
    if (file.empty()) return;
    std::ifstream in(file);
    if (!in) return;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("session") || !j["session"].is_string() || !j.contains("uid") ||
        !j["uid"].is_string())
        return;
    secret = j["session"].get<std::string>();
    User u;
    u.uid = j["uid"].get<std::string>();
    u.displayName = j.value("name", std::string());
    u.anonymous = j.value("anonymous", false);
    for (const auto& p : j.value("providers", nlohmann::json::array()))
        if (p.is_string()) {
            if (p.get<std::string>() == providerName(Provider::GameCenter)) u.providers.push_back(Provider::GameCenter);
            if (p.get<std::string>() == providerName(Provider::PlayGames)) u.providers.push_back(Provider::PlayGames);
        }
    user = std::move(u);
}

void Session::store() {
    nlohmann::json j;
    std::filesystem::path target;
    {
        std::lock_guard lock(mutex);
        if (file.empty() || !user) return;
        target = file;
        j["session"] = secret;
        j["uid"] = user->uid;
        j["name"] = user->displayName;
        j["anonymous"] = user->anonymous;
        j["providers"] = nlohmann::json::array();
        for (Provider p : user->providers) j["providers"].push_back(providerName(p));
    }
    // Written whole under a temporary name, readable by this user only, then put in place.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temp = target.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        eng::log::warn("services", "cannot keep the session in {}", target.string());
        return;
    }
    const std::string text = j.dump();
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), target.c_str()) != 0)
        eng::log::warn("services", "cannot keep the session in {}", target.string());
}

}  // namespace hosted

// ---- sign-in ----

HostedSignInService::HostedSignInService(std::shared_ptr<hosted::Link> link, std::shared_ptr<hosted::Session> session,
                                         bool debugLog, std::shared_ptr<const HostedPlatformState> playGames)
    : link_(std::move(link)), session_(std::move(session)), debugLog_(debugLog), playGames_(std::move(playGames)) {}

std::optional<User> HostedSignInService::currentUser() const {
    std::lock_guard lock(session_->mutex);
    return session_->user;
}

void HostedSignInService::signIn(std::string sql, std::vector<std::optional<std::string>> params, UserDone done,
                                 const char* what) {
    link_->run([link = link_.get(), session = session_, sql = std::move(sql), params = std::move(params),
                done = std::move(done), what, debug = debugLog_](hosted::Link::Caller& caller) mutable {
        const pg::Reply r = caller.call(sql, params);
        Answer<User> answer;
        if (auto got = signedInOf(r)) {
            {
                std::lock_guard lock(session->mutex);
                session->secret = std::move(got->first);
                session->user = got->second;
            }
            session->store();
            answer = Answer<User>::success(std::move(got->second));
        } else {
            answer = Answer<User>::from(r.ok ? Completion::failure(ServiceError::Internal, "an unexpected answer")
                                             : r.completion());
        }
        // Never the user id, the session or the credential: only what happened.
        if (debug) eng::log::info("sign-in", "{}: {}", what, answer.ok() ? "signed in" : answer.message);
        post(link->queue(), std::move(done), std::move(answer));
    });
}

void HostedSignInService::signInAnonymously(UserDone done) {
    std::optional<std::string> previous;
    {
        std::lock_guard lock(session_->mutex);
        if (session_->user && session_->user->anonymous) previous = session_->secret;
    }
    signIn("SELECT session, uid, display_name, anonymous, providers FROM vellumcairn.sign_in_anonymously($1)",
           {previous}, std::move(done), "guest sign-in");
}

void HostedSignInService::signInWithCredential(const Credential& credential, UserDone done) {
    if (credential.provider == Provider::PlayGames && credential.secret.empty() && playGames_ &&
        playGames_->codePending) {
        // The code the local sign-in could not fetch: fetched here, in the same call.
        signIn(
            "SELECT session, uid, display_name, anonymous, providers FROM vellumcairn.sign_in_with_credential("
            "'play-games', vellumcairn.issue_platform_grant('play-games', $1, $1))",
            {playGames_->playerName}, std::move(done), "play games sign-in");
        return;
    }
    signIn("SELECT session, uid, display_name, anonymous, providers FROM vellumcairn.sign_in_with_credential($1, $2)",
           {providerName(credential.provider), credential.secret}, std::move(done),
           credential.provider == Provider::GameCenter ? "game center sign-in" : "play games sign-in");
}

void HostedSignInService::linkWithCredential(const Credential& credential, UserDone done) {
    std::optional<std::string> secret;
    {
        std::lock_guard lock(session_->mutex);
        if (session_->user) secret = session_->secret;
    }
    if (!secret) {
        post(link_->queue(), std::move(done),
             Answer<User>::from(Completion::failure(ServiceError::NotSignedIn, "nobody is signed in")));
        return;
    }
    signIn("SELECT session, uid, display_name, anonymous, providers FROM vellumcairn.link_with_credential($1, $2, $3)",
           {secret, providerName(credential.provider), credential.secret}, std::move(done), "account link");
}

// ---- documents ----

HostedDocumentDatabase::HostedDocumentDatabase(std::shared_ptr<hosted::Link> link,
                                               std::shared_ptr<hosted::Session> session)
    : link_(std::move(link)), session_(std::move(session)) {}

void HostedDocumentDatabase::get(const std::string& collection, const std::string& id, ReadDone done) {
    if (std::string why = checkDocumentPath(collection, id); !why.empty()) {
        post(link_->queue(), std::move(done),
             Answer<DocumentSnapshot>::from(Completion::failure(ServiceError::InvalidArgument, why)));
        return;
    }
    link_->run([link = link_.get(), collection, id, done = std::move(done)](hosted::Link::Caller& caller) mutable {
        const pg::Reply r =
            caller.call("SELECT present, fields::text FROM vellumcairn.get_document($1, $2)", {collection, id});
        Answer<DocumentSnapshot> answer;
        if (!r.ok) {
            answer = Answer<DocumentSnapshot>::from(r.completion());
        } else if (r.rows.size() != 1 || r.rows[0].size() != 2) {
            answer =
                Answer<DocumentSnapshot>::from(Completion::failure(ServiceError::Internal, "an unexpected answer"));
        } else {
            DocumentSnapshot snap{id, r.rows[0][0].value_or("f") == "t", {}};
            if (snap.exists) {
                auto d = decodeDocument(r.rows[0][1].value_or(""));
                if (d) snap.data = std::move(*d);
            }
            if (snap.exists && !r.rows[0][1])
                answer = Answer<DocumentSnapshot>::from(Completion::failure(ServiceError::Internal, "a bad document"));
            else answer = Answer<DocumentSnapshot>::success(std::move(snap));
        }
        post(link->queue(), std::move(done), std::move(answer));
    });
}

void HostedDocumentDatabase::set(const std::string& collection, const std::string& id, Document document,
                                 WriteDone done) {
    std::string why = checkDocumentPath(collection, id);
    if (why.empty()) why = checkDocument(document);
    std::optional<std::string> body;
    if (why.empty()) body = encodeDocument(document, why);
    if (!body) {
        post(link_->queue(), std::move(done), Completion::failure(ServiceError::InvalidArgument, why));
        return;
    }
    // The writer is whoever is signed in at the moment of the call; the server decides what it may do.
    std::optional<std::string> secret;
    {
        std::lock_guard lock(session_->mutex);
        if (session_->user) secret = session_->secret;
    }
    link_->run([link = link_.get(), params = Params{secret, collection, id, std::move(*body)},
                done = std::move(done)](hosted::Link::Caller& caller) mutable {
        const pg::Reply r = caller.call("SELECT vellumcairn.set_document($1, $2, $3, $4::jsonb)", params);
        post(link->queue(), std::move(done), r.completion());
    });
}

void HostedDocumentDatabase::query(const Query& query, QueryDone done) {
    using A = Answer<std::vector<DocumentSnapshot>>;
    if (std::string why = checkQuery(query); !why.empty()) {
        post(link_->queue(), std::move(done), A::from(Completion::failure(ServiceError::InvalidArgument, why)));
        return;
    }
    std::vector<std::string> names, directions;
    for (const OrderBy& o : query.orderBy) {
        names.push_back(o.field);
        directions.push_back(o.direction == Direction::Descending ? "true" : "false");
    }
    Params params{query.collection, textArray(names), textArray(directions), std::to_string(query.limit)};
    link_->run([link = link_.get(), params = std::move(params), done = std::move(done)](hosted::Link::Caller& caller) {
        const pg::Reply r = caller.call(
            "SELECT id, fields::text FROM vellumcairn.query_documents($1, $2::text[], $3::boolean[], $4::integer)",
            params);
        A answer;
        if (!r.ok) {
            answer = A::from(r.completion());
        } else {
            std::vector<DocumentSnapshot> docs;
            docs.reserve(r.rows.size());
            for (const auto& row : r.rows) {
                if (row.size() != 2 || !row[0] || !row[1]) continue;
                auto d = decodeDocument(*row[1]);
                docs.push_back({*row[0], true, d ? std::move(*d) : Document{}});
            }
            answer = A::success(std::move(docs));
        }
        post(link->queue(), std::move(done), std::move(answer));
    });
}

// ---- platform accounts ----

HostedPlatformAccount::HostedPlatformAccount(Provider provider, std::string playerName,
                                             std::shared_ptr<hosted::Link> link)
    : state_(std::make_shared<State>()), link_(std::move(link)) {
    state_->provider = provider;
    state_->playerName = std::move(playerName);
}

void HostedPlatformAccount::grant(std::function<void(Answer<std::string>)> then) {
    link_->run([link = link_.get(), provider = state_->provider, name = state_->playerName,
                then = std::move(then)](hosted::Link::Caller& caller) mutable {
        const pg::Reply r =
            caller.call("SELECT vellumcairn.issue_platform_grant($1, $2, $3)", {providerName(provider), name, name});
        Answer<std::string> answer;
        if (r.ok && r.rows.size() == 1 && !r.rows[0].empty() && r.rows[0][0])
            answer = Answer<std::string>::success(*r.rows[0][0]);
        else
            answer = Answer<std::string>::from(r.ok ? Completion::failure(ServiceError::Internal, "no grant")
                                                    : r.completion());
        link->queue().post([then = std::move(then), answer = std::move(answer)] { then(answer); });
    });
}

void HostedPlatformAccount::signInLocal(std::function<void(const Completion&)> done) {
    auto note = [state = state_](const Completion& c) {
        if (state->debugLog)
            eng::log::info(providerName(state->provider), "{}",
                           c.ok() ? std::string("local sign-in done") : "local sign-in failed: " + c.message);
    };
    Completion refused;
    if (state_->provider == Provider::PlayGames && !state_->active)
        refused = Completion::failure(ServiceError::Unavailable, "Play Games is not the active platform");
    else if (state_->playerName.empty())
        refused = Completion::failure(ServiceError::NotSignedIn, "no player on this device");
    if (!refused.ok() || state_->provider != Provider::PlayGames || !state_->config.requestServerAuthCode) {
        if (refused.ok()) {
            state_->signedIn = true;
            state_->serverAuthCode.clear();
        }
        note(refused);
        post(link_->queue(), std::move(done), std::move(refused));
        return;
    }
    // Play Games hands out its one-time code at the local sign-in; here the server issues it.
    grant([state = state_, done = std::move(done), note](Answer<std::string> code) {
        state->signedIn = true;
        state->codePending = !code.ok();
        state->serverAuthCode = code.ok() ? std::move(code.value) : std::string();
        const Completion c = Completion::success();
        note(c);
        if (done) done(c);
    });
}

void HostedPlatformAccount::requestCredential(std::function<void(const Answer<Credential>&)> done) {
    if (!state_->signedIn) {
        post(link_->queue(), std::move(done),
             Answer<Credential>::from(Completion::failure(ServiceError::NotSignedIn, "no local sign-in")));
        return;
    }
    grant([state = state_, done = std::move(done)](Answer<std::string> token) {
        Answer<Credential> answer = token.ok() ? Answer<Credential>::success(Credential{state->provider, token.value})
                                               : Answer<Credential>::from(static_cast<const Completion&>(token));
        if (state->debugLog)
            eng::log::info(providerName(state->provider), "{}",
                           answer.ok() ? std::string("credential issued") : "credential refused: " + answer.message);
        if (done) done(answer);
    });
}

// ---- readiness ----

void HostedReadiness::checkDependencies(std::function<void(const Answer<Readiness>&)> done) {
    Answer<Readiness> answer =
        Answer<Readiness>::success(urlProblem_.empty() ? Readiness::Available : Readiness::Unavailable);
    answer.message = urlProblem_;
    post(link_->queue(), std::move(done), std::move(answer));
}

std::shared_ptr<OnlineServices> OpenHostedServices(const HostedServicesConfig& config, eng::MainThreadQueue& queue) {
    const std::string name = config.playerName.empty() ? DesktopUserName() : config.playerName;
    auto link = std::make_shared<hosted::Link>(config.url, config.limits, queue);
    auto session = std::make_shared<hosted::Session>();
    session->file = config.sessionFile;
    session->load();

    auto services = std::make_shared<OnlineServices>();
    services->platform = config.platform;
    services->readiness = std::make_shared<HostedReadiness>(pg::checkUrl(config.url), link);
    auto playGames = std::make_shared<HostedPlatformAccount>(Provider::PlayGames, name, link);
    services->signIn = std::make_shared<HostedSignInService>(link, session, config.debugLog, playGames->state());
    services->playGames = playGames;
    services->gameCenter = std::make_shared<HostedPlatformAccount>(Provider::GameCenter, name, link);
    services->gameCenter->setDebugLog(config.debugLog);
    services->documents = std::make_shared<HostedDocumentDatabase>(link, session);
    // The analytics outbox sends from a worker of its own, on a connection of its own.
    services->analyticsEvents = std::make_shared<HostedEventSink>(config.url, config.limits, session);
    return services;
}

}  // namespace plat
