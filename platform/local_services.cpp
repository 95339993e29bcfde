/*
 * Provides documents, sign-in, platform accounts and readiness from one local database. Calls do
 * their database work at once on the calling thread and post only the answer to the main-thread
 * queue. A platform account stores a short-lived grant and hands out its token; signing in or
 * linking redeems that token in a transaction that also uses it up. The session kept in the
 * database names the current user, and the document store asks for that user before each write.
 * Without a database, calls that need one fail with an error instead of touching it.
 */
#include "platform/local_services.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/dispatch/main_thread_queue.h"
#include "platform/secure_random.h"

namespace plat {
namespace {

// The back office owns these; a hosted database refuses every client write to them.
constexpr std::string_view kOperatorCollections[] = {"banned", "version"};

// Wall-clock time, because grants are stored with their expiry and a steady clock's values would
// mean nothing after a restart.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Completion unavailable() { return Completion::failure(ServiceError::Unavailable, "services.db is not open"); }

// The file's own words (path, step, SQLite's message): never a credential or a player's data, so
// they are logged in every build; a failing services.db is otherwise a sign-in that silently fails.
Completion internal(const ServicesDb& db) {
    // Callers have to come here before any further database call, since the text is that of the
    // latest error.
    eng::log::error("services", "{}", db.lastError());
    return Completion::failure(ServiceError::Internal, db.lastError());
}

// The job owns both callback and answer, so neither depends on the caller's locals, and an unset
// callback is allowed.
template <class A, class F>
void post(eng::MainThreadQueue& queue, F done, A answer) {
    queue.post([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
}

}  // namespace

// For the user u1, a write to document u1 of an ordinary collection passes and one to u2 is
// refused.
Completion checkPlayerWrite(const std::optional<User>& caller, std::string_view collection, std::string_view id) {
    if (!caller || caller->uid.empty()) return Completion::failure(ServiceError::NotSignedIn, "nobody is signed in");
    // Needed besides the id rule below, which would let a player write the document under its own
    // id in `banned`.
    for (std::string_view c : kOperatorCollections)
        if (collection == c)
            return Completion::failure(ServiceError::PermissionDenied, "this collection is kept by the back office");
    if (id != caller->uid)
        return Completion::failure(ServiceError::PermissionDenied, "a player writes only its own documents");
    return Completion::success();
}

// ---- documents ----

LocalDocumentDatabase::LocalDocumentDatabase(std::shared_ptr<ServicesDb> db,
                                             std::shared_ptr<const SignInService> signIn, eng::MainThreadQueue& queue)
    : db_(std::move(db)), signIn_(std::move(signIn)), queue_(queue) {}

// The path is checked before the database, so a bad one answers InvalidArgument even when none is
// open. Reading asks for no signed-in user, and an empty result from readDocument() counts as a
// database failure.
void LocalDocumentDatabase::get(const std::string& collection, const std::string& id, ReadDone done) {
    Answer<DocumentSnapshot> answer;
    if (std::string why = checkDocumentPath(collection, id); !why.empty()) {
        answer = Answer<DocumentSnapshot>::from(Completion::failure(ServiceError::InvalidArgument, why));
    } else if (!db_) {
        answer = Answer<DocumentSnapshot>::from(unavailable());
    } else if (auto snap = db_->readDocument(collection, id)) {
        answer = Answer<DocumentSnapshot>::success(std::move(*snap));
    } else {
        answer = Answer<DocumentSnapshot>::from(internal(*db_));
    }
    post(queue_, std::move(done), std::move(answer));
}

void LocalDocumentDatabase::set(const std::string& collection, const std::string& id, Document document,
                                WriteDone done) {
    Completion result;
    std::string why = checkDocumentPath(collection, id);
    if (why.empty()) why = checkDocument(document);
    if (!why.empty()) {
        result = Completion::failure(ServiceError::InvalidArgument, why);
    } else if (!db_) {
        result = unavailable();
    } else {
        // Asked anew for every write, so a change of user takes effect at once. Without a sign-in
        // service the caller counts as nobody and the write is refused.
        const std::optional<User> caller = signIn_ ? signIn_->currentUser() : std::nullopt;
        result = checkPlayerWrite(caller, collection, id);
        if (result.ok() && !db_->writeDocument(collection, id, document)) result = internal(*db_);
    }
    post(queue_, std::move(done), std::move(result));
}

void LocalDocumentDatabase::query(const Query& query, QueryDone done) {
    using A = Answer<std::vector<DocumentSnapshot>>;
    A answer;
    // As in get(), the request is checked first and no signed-in user is needed.
    if (std::string why = checkQuery(query); !why.empty()) {
        answer = A::from(Completion::failure(ServiceError::InvalidArgument, why));
    } else if (!db_) {
        answer = A::from(unavailable());
    } else if (auto docs = db_->runQuery(query)) {
        answer = A::success(std::move(*docs));
    } else {
        answer = A::from(internal(*db_));
    }
    post(queue_, std::move(done), std::move(answer));
}

// ---- sign-in ----

LocalSignInService::LocalSignInService(std::shared_ptr<ServicesDb> db, eng::MainThreadQueue& queue, bool debugLog)
    : db_(std::move(db)), queue_(queue), debugLog_(debugLog) {}

// Reads the session and its account from the database each time and keeps no copy that could go
// stale.
std::optional<User> LocalSignInService::currentUser() const {
    if (!db_) return std::nullopt;
    std::optional<std::string> uid;
    std::optional<ServicesDb::Account> account;
    // A call returning false has failed, while an empty optional means nothing was found. Both
    // come out as nobody signed in, as does a session whose account no longer exists.
    if (!db_->sessionUid(uid) || !uid || !db_->account(*uid, account) || !account) return std::nullopt;
    return User{account->uid, account->displayName, account->anonymous, account->providers};
}

// Callers use this after their commit, so the answer shows the account as stored, a newly added
// provider included.
Answer<User> LocalSignInService::userOf(const std::string& uid) {
    std::optional<ServicesDb::Account> account;
    if (!db_->account(uid, account)) return Answer<User>::from(internal(*db_));
    if (!account) return Answer<User>::from(Completion::failure(ServiceError::Internal, "the account vanished"));
    return Answer<User>::success(User{account->uid, account->displayName, account->anonymous, account->providers});
}

// Answers false both when the database fails and when eight ids in a row were taken. Callers run
// it inside their transaction, which keeps the check and the creation of the account together.
bool LocalSignInService::freshUid(std::string& out) {
    // 28 characters of 62: a clash is practically impossible, but an existing id is never reused.
    for (int attempt = 0; attempt < 8; ++attempt) {
        out = randomAlphanumeric(kUidLength);
        std::optional<ServicesDb::Account> taken;
        if (!db_->account(out, taken)) return false;
        if (!taken) return true;
    }
    return false;
}

// Checks a credential without using it up: the caller removes the grant in the same transaction as
// the change it pays for. It must therefore run between begin() and commit() or rollback().
Completion LocalSignInService::redeem(const Credential& credential, ServicesDb::Grant& out) {
    if (credential.secret.empty()) return Completion::failure(ServiceError::InvalidCredential, "an empty credential");
    // Expired grants go first, so the lookup below needs no expiry test of its own.
    if (!db_->removeExpiredGrants(nowSeconds())) return internal(*db_);
    std::optional<ServicesDb::Grant> grant;
    if (!db_->grant(credential.secret, grant)) return internal(*db_);
    // A token issued for the other provider gets the same answer as an unknown one.
    if (!grant || grant->provider != credential.provider)
        return Completion::failure(ServiceError::InvalidCredential, "the credential is unknown, used or expired");
    out = std::move(*grant);
    return Completion::success();
}

Answer<User> LocalSignInService::anonymousNow() {
    // A guest who asks again keeps the same account. A user with a linked account is no longer
    // anonymous, so for them a new guest is created and the session moves to it.
    if (auto user = currentUser(); user && user->anonymous) return Answer<User>::success(std::move(*user));
    std::string uid;
    if (!db_->begin()) return Answer<User>::from(internal(*db_));
    // The chain stops at the first step that fails and the rollback undoes the earlier ones, so no
    // account is left behind without its session.
    if (freshUid(uid) && db_->createAccount(uid, "", true) && db_->setSessionUid(uid) && db_->commit())
        return userOf(uid);
    // The error is taken before the rollback, which could otherwise replace its text.
    Answer<User> failed = Answer<User>::from(internal(*db_));
    db_->rollback();
    return failed;
}

// Moves the session to the account linked with the platform player, creating one on first use. A
// guest signed in until then is not merged: that account stays in the database as it was.
Answer<User> LocalSignInService::credentialNow(const Credential& credential) {
    if (!db_->begin()) return Answer<User>::from(internal(*db_));
    ServicesDb::Grant grant;
    Completion refused = redeem(credential, grant);
    if (!refused.ok()) {
        db_->rollback();
        return Answer<User>::from(std::move(refused));
    }
    std::optional<std::string> uid;
    // Two outcomes are kept apart: `ok` tells whether the lookup worked, `uid` whether the player
    // has an account.
    bool ok = db_->linkedUid(grant.provider, grant.playerId, uid);
    if (ok && !uid) {
        std::string fresh;
        ok = freshUid(fresh) && db_->createAccount(fresh, grant.displayName, false) &&
             db_->addLink(grant.provider, grant.playerId, fresh);
        uid = fresh;
    } else if (ok) {
        // A returning player's account takes over the display name the grant carries.
        ok = db_->updateAccount(*uid, grant.displayName, false);
    }
    // Session and grant change in one commit. If a step fails, the token is still there and can be
    // tried again until it expires.
    if (ok && db_->setSessionUid(*uid) && db_->removeGrant(credential.secret) && db_->commit()) return userOf(*uid);
    Answer<User> failed = Answer<User>::from(internal(*db_));
    db_->rollback();
    return failed;
}

// Adds a platform account to the current user, who keeps the same uid. `refused` holds the first
// refusal, and each later check runs only while there is none, so their order decides which error
// the player sees.
Answer<User> LocalSignInService::linkNow(const Credential& credential) {
    const std::optional<User> current = currentUser();
    if (!current) return Answer<User>::from(Completion::failure(ServiceError::NotSignedIn, "nobody is signed in"));
    if (!db_->begin()) return Answer<User>::from(internal(*db_));
    ServicesDb::Grant grant;
    Completion refused = redeem(credential, grant);
    std::optional<std::string> owner;
    if (refused.ok() && !db_->linkedUid(grant.provider, grant.playerId, owner)) refused = internal(*db_);
    // If the current user is u1, a platform account linked to u1 answers ProviderAlreadyLinked and
    // one linked to u2 answers CredentialAlreadyInUse.
    if (refused.ok() && owner)
        refused = *owner == current->uid
                      ? Completion::failure(ServiceError::ProviderAlreadyLinked, "this account is linked already")
                      : Completion::failure(ServiceError::CredentialAlreadyInUse,
                                            "this platform account belongs to another user");
    // Allows one account per provider: a user with a Play Games link is refused a second,
    // different Play Games player.
    for (Provider p : current->providers)
        if (refused.ok() && p == grant.provider)
            refused = Completion::failure(ServiceError::ProviderAlreadyLinked,
                                          "the user has an account of this platform already");
    if (!refused.ok()) {
        // The grant survives the rollback, so after CredentialAlreadyInUse the same credential can
        // still sign in to the account that owns it, until it expires.
        db_->rollback();
        return Answer<User>::from(std::move(refused));
    }
    // Passing false ends the guest status. As the uid does not change, documents written as a
    // guest still belong to the user.
    if (db_->addLink(grant.provider, grant.playerId, current->uid) &&
        db_->updateAccount(current->uid, grant.displayName, false) && db_->removeGrant(credential.secret) &&
        db_->commit())
        return userOf(current->uid);
    Answer<User> failed = Answer<User>::from(internal(*db_));
    db_->rollback();
    return failed;
}

void LocalSignInService::deliver(UserDone done, Answer<User> answer, const char* what) {
    // Never the user id or the credential: only what happened.
    if (debugLog_) eng::log::info("sign-in", "{}: {}", what, answer.ok() ? "signed in" : answer.message);
    // Comes after the log line because the answer is moved away here.
    post(queue_, std::move(done), std::move(answer));
}

void LocalSignInService::signInAnonymously(UserDone done) {
    // The test for a database happens here and in the two methods below, which lets the functions
    // they call use db_ without one.
    deliver(std::move(done), db_ ? anonymousNow() : Answer<User>::from(unavailable()), "guest sign-in");
}

void LocalSignInService::signInWithCredential(const Credential& credential, UserDone done) {
    deliver(std::move(done), db_ ? credentialNow(credential) : Answer<User>::from(unavailable()),
            credential.provider == Provider::GameCenter ? "game center sign-in" : "play games sign-in");
}

void LocalSignInService::linkWithCredential(const Credential& credential, UserDone done) {
    deliver(std::move(done), db_ ? linkNow(credential) : Answer<User>::from(unavailable()), "account link");
}

// ---- platform accounts ----

LocalPlatformAccount::LocalPlatformAccount(Provider provider, std::string playerName, std::shared_ptr<ServicesDb> db,
                                           eng::MainThreadQueue& queue)
    : provider_(provider), playerName_(std::move(playerName)), db_(std::move(db)), queue_(queue) {}

void LocalPlatformAccount::note(std::string_view what) const {
    if (debugLog_) eng::log::info(providerName(provider_), "{}", what);
}

std::optional<std::string> LocalPlatformAccount::issueGrant(std::string& error) {
    if (!db_) {
        error = "services.db is not open";
        return std::nullopt;
    }
    std::string token = randomAlphanumeric(40);
    // The player name serves as both player id and display name. The same name therefore leads
    // back to the same linked account, and a different name is a different player.
    if (!db_->addGrant(token, {provider_, playerName_, playerName_, nowSeconds() + kGrantSeconds})) {
        error = db_->lastError();
        return std::nullopt;
    }
    return token;
}

void LocalPlatformAccount::signInLocal(std::function<void(const Completion&)> done) {
    Completion result;
    // Only Play Games depends on being the active platform; Game Center goes straight to the
    // player check.
    if (provider_ == Provider::PlayGames && !active_) {
        result = Completion::failure(ServiceError::Unavailable, "Play Games is not the active platform");
    } else if (playerName_.empty()) {
        result = Completion::failure(ServiceError::NotSignedIn, "no player on this device");
    } else {
        signedIn_ = true;
        // Drops the code of an earlier sign-in, which may be used or expired by now and would
        // otherwise remain if no new one is requested.
        serverAuthCode_.clear();
        if (provider_ == Provider::PlayGames && config_.requestServerAuthCode) {
            std::string error;
            if (auto code = issueGrant(error)) {
                serverAuthCode_ = std::move(*code);
            } else {
                // When a code was asked for and cannot be issued, the whole sign-in is taken back,
                // and requestCredential() refuses until another attempt succeeds.
                signedIn_ = false;
                result = Completion::failure(ServiceError::Internal, error);
            }
        }
    }
    note(result.ok() ? "local sign-in done" : "local sign-in failed: " + result.message);
    post(queue_, std::move(done), std::move(result));
}

void LocalPlatformAccount::requestCredential(std::function<void(const Answer<Credential>&)> done) {
    Answer<Credential> answer;
    if (!signedIn_) {
        answer = Answer<Credential>::from(Completion::failure(ServiceError::NotSignedIn, "no local sign-in"));
    } else {
        std::string error;
        // Every request issues a grant of its own, independent of the code kept from
        // signInLocal(), so using one leaves the other valid.
        if (auto token = issueGrant(error))
            answer = Answer<Credential>::success(Credential{provider_, std::move(*token)});
        else answer = Answer<Credential>::from(Completion::failure(ServiceError::Internal, error));
    }
    note(answer.ok() ? "credential issued" : "credential refused: " + answer.message);
    post(queue_, std::move(done), std::move(answer));
}

// ---- readiness ----

void LocalReadiness::checkDependencies(std::function<void(const Answer<Readiness>&)> done) {
    // The answer succeeds even when the services are unavailable: callers must look at the value,
    // and the message then carries the reason.
    Answer<Readiness> answer = Answer<Readiness>::success(available_ ? Readiness::Available : Readiness::Unavailable);
    if (!available_) answer.message = why_;
    post(queue_, std::move(done), std::move(answer));
}

}  // namespace plat
