#pragma once
#include <functional>
#include <string>

#include "platform/service_result.h"
#include "platform/sign_in_service.h"

namespace plat {

// What the game asks of Play Games before it is activated.
struct PlayGamesConfig {
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;
};

// The phone's own game account: Play Games on Android, Game Center on iPhone. It signs the player in
// on the device ("local sign-in") and vouches for that player to the sign-in service, by a server
// authorization code (Play Games) or a credential (Game Center). Calls complete through the
// main-thread queue.
class PlatformAccount {
public:
    virtual ~PlatformAccount() = default;

    virtual Provider provider() const = 0;
    // Play Games: set before activate(). Game Center has nothing to configure and ignores it.
    virtual void configure(const PlayGamesConfig& config) = 0;
    // The account's own debug log. Whatever is on, no code, credential or player id is written.
    virtual void setDebugLog(bool on) = 0;
    // Play Games: makes it the active social platform; local sign-in fails before this. Game Center: no-op.
    virtual void activate() = 0;

    // Signs the device's player in to the platform account.
    virtual void signInLocal(std::function<void(const Completion&)> done) = 0;
    virtual bool signedInLocal() const = 0;
    // The local player's name as the platform shows it; empty before a local sign-in.
    virtual std::string displayName() const = 0;

    // Play Games: the one-time code issued at the last local sign-in, when the configuration asked for
    // one; empty otherwise. It is a secret: keep it only as long as the sign-in needs it.
    virtual std::string serverAuthCode() const = 0;
    // Game Center: a fresh credential for the sign-in service; fails before a local sign-in.
    virtual void requestCredential(std::function<void(const Answer<Credential>&)> done) = 0;
};

}  // namespace plat
