#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/document_database.h"
#include "platform/platform_account.h"
#include "platform/services_db.h"
#include "platform/services_readiness.h"
#include "platform/sign_in_service.h"

namespace eng {
class MainThreadQueue;
}

namespace plat {

// The online services as a player on this machine really uses them, over services.db. A hosted
// service would answer from its own thread; these do their small piece of work in the file at the
// call and hand the answer to the main-thread queue, so callers see the same order either way (the
// completion never runs inside the call) and a seeded headless run stays the same run.
// Built with a null database (it could not be opened), every call fails with Unavailable.

// What the local document database refuses a player ("" completion ok when the write is allowed).
Completion checkPlayerWrite(const std::optional<User>& caller, std::string_view collection, std::string_view id);

class LocalDocumentDatabase final : public DocumentDatabase {
public:
    // The writer is whoever `signIn` has signed in at the moment of the call.
    LocalDocumentDatabase(std::shared_ptr<ServicesDb> db, std::shared_ptr<const SignInService> signIn,
                          eng::MainThreadQueue& queue);
    void get(const std::string& collection, const std::string& id, ReadDone done) override;
    void set(const std::string& collection, const std::string& id, Document document, WriteDone done) override;
    void query(const Query& query, QueryDone done) override;

private:
    std::shared_ptr<ServicesDb> db_;
    std::shared_ptr<const SignInService> signIn_;
    eng::MainThreadQueue& queue_;
};

// Accounts in services.db: a random user id per account, made once, and the device's signed-in user
// remembered in the file. Platform credentials are one-time grants that a LocalPlatformAccount on the
// same file issued; one is checked, used up and never accepted twice.
class LocalSignInService final : public SignInService {
public:
    static constexpr std::size_t kUidLength = 28;

    LocalSignInService(std::shared_ptr<ServicesDb> db, eng::MainThreadQueue& queue, bool debugLog);
    void signInAnonymously(UserDone done) override;
    void signInWithCredential(const Credential& credential, UserDone done) override;
    void linkWithCredential(const Credential& credential, UserDone done) override;
    std::optional<User> currentUser() const override;

private:
    Answer<User> anonymousNow();
    Answer<User> credentialNow(const Credential& credential);
    Answer<User> linkNow(const Credential& credential);
    // The grant behind a credential, when it is valid now; otherwise the refusal.
    Completion redeem(const Credential& credential, ServicesDb::Grant& out);
    bool freshUid(std::string& out);
    Answer<User> userOf(const std::string& uid);
    void deliver(UserDone done, Answer<User> answer, const char* what);

    std::shared_ptr<ServicesDb> db_;
    eng::MainThreadQueue& queue_;
    bool debugLog_;
};

// Play Games or Game Center on this desktop: the local player is the desktop user, or the name given
// on the command line; that name is also the platform's player id, so each name is one player.
class LocalPlatformAccount final : public PlatformAccount {
public:
    static constexpr std::int64_t kGrantSeconds = 10 * 60;

    LocalPlatformAccount(Provider provider, std::string playerName, std::shared_ptr<ServicesDb> db,
                         eng::MainThreadQueue& queue);
    Provider provider() const override { return provider_; }
    void configure(const PlayGamesConfig& config) override { config_ = config; }
    void setDebugLog(bool on) override { debugLog_ = on; }
    void activate() override { active_ = true; }
    void signInLocal(std::function<void(const Completion&)> done) override;
    bool signedInLocal() const override { return signedIn_; }
    std::string displayName() const override { return signedIn_ ? playerName_ : std::string(); }
    std::string serverAuthCode() const override { return serverAuthCode_; }
    void requestCredential(std::function<void(const Answer<Credential>&)> done) override;

private:
    std::optional<std::string> issueGrant(std::string& error);
    void note(std::string_view what) const;

    Provider provider_;
    std::string playerName_;
    std::shared_ptr<ServicesDb> db_;
    eng::MainThreadQueue& queue_;
    PlayGamesConfig config_;
    bool debugLog_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    std::string serverAuthCode_;
};

// Available exactly when services.db could be opened.
class LocalReadiness final : public ServicesReadiness {
public:
    LocalReadiness(bool available, std::string why, eng::MainThreadQueue& queue)
        : available_(available), why_(std::move(why)), queue_(queue) {}
    void checkDependencies(std::function<void(const Answer<Readiness>&)> done) override;

private:
    bool available_;
    std::string why_;
    eng::MainThreadQueue& queue_;
};

}  // namespace plat
