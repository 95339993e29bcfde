#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/service_result.h"

namespace plat {

// The platform accounts that the sign-in service accepts.
enum class Provider { PlayGames, GameCenter };
const char* providerName(Provider p);  // "play-games", "game-center"

// Proof from a platform account that its player signed in on this device, for the sign-in service to
// check. `secret` is a one-time code: it is never logged, shown or stored by the game, and nothing
// here formats it.
struct Credential {
    Provider provider = Provider::PlayGames;
    std::string secret;
};

// A user of the sign-in service. `uid` is stable for the life of the account and is the key of the
// player's documents; an anonymous (guest) user has no platform account and usually no display name.
struct User {
    std::string uid;
    std::string displayName;
    bool anonymous = false;
    std::vector<Provider> providers;  // linked platform accounts
};

// The sign-in service. Calls return at once and complete through the main-thread queue. The signed-in
// user is remembered on the device across runs, as a hosted service's client does: currentUser() gives
// it from the start of the next run, before any sign-in call.
class SignInService {
public:
    using UserDone = std::function<void(const Answer<User>&)>;

    virtual ~SignInService() = default;

    // Signs in as a guest. When a guest is signed in already, that same guest is the answer; otherwise
    // a new anonymous account is made and becomes the current user.
    virtual void signInAnonymously(UserDone done) = 0;
    // Signs in with the platform account behind `credential`, making its account on first use.
    virtual void signInWithCredential(const Credential& credential, UserDone done) = 0;
    // Adds the platform account behind `credential` to the current user, who keeps its user id and is
    // no longer anonymous. Fails with CredentialAlreadyInUse when that platform account belongs to
    // another user, with NotSignedIn without a current user.
    virtual void linkWithCredential(const Credential& credential, UserDone done) = 0;
    // The signed-in user as of now, or none.
    virtual std::optional<User> currentUser() const = 0;
};

}  // namespace plat
