#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/document_database.h"
#include "platform/platform_account.h"
#include "platform/platform_kind.h"
#include "platform/services_readiness.h"
#include "platform/sign_in_service.h"

namespace eng {
class MainThreadQueue;
}

namespace plat {

class AnalyticsEventSink;

// The online services of one run, chosen at start-up and installed as an app service
// (app.setService<plat::OnlineServices>). Game code reaches every service through here, so a service
// reachable over the network can take a local one's place without a change in the game.
struct OnlineServices {
    PlatformKind platform = PlatformKind::Android;
    std::shared_ptr<ServicesReadiness> readiness;
    std::shared_ptr<SignInService> signIn;
    std::shared_ptr<PlatformAccount> playGames;   // the Android flow
    std::shared_ptr<PlatformAccount> gameCenter;  // the iPhone flow
    std::shared_ptr<DocumentDatabase> documents;
    // Where the analytics events go besides `analytics.jsonl`: null with the local services, whose
    // events stay in the file.
    std::shared_ptr<AnalyticsEventSink> analyticsEvents;
};

struct LocalServicesConfig {
    PlatformKind platform = PlatformKind::Android;
    std::string playerName;  // empty: the desktop user's name
    bool debugLog = kDebugBuild;
    // The store version the back office names in a services.db that names none yet (its first
    // run): the installed build's, so that a fresh machine is current until `services set-version`
    // says otherwise. Empty: nothing is written.
    std::string storeVersion;
    // No player is signed in to Game Center on this device: its local sign-in fails, as on a phone
    // whose owner never set Game Center up.
    bool noGameCenter = false;
};

// The local implementation of every service over the SQLite file `file` (empty: in memory). When the
// file cannot be opened, `error` says why and the services still stand, but the readiness check
// answers Unavailable and every other call fails; the game never runs on a throwaway database.
std::shared_ptr<OnlineServices> OpenLocalServices(const std::filesystem::path& file, const LocalServicesConfig& config,
                                                  eng::MainThreadQueue& queue, std::string* error = nullptr);

class ServicesDb;
// The same over a database already open (null: every service fails as above).
std::shared_ptr<OnlineServices> BuildLocalServices(std::shared_ptr<ServicesDb> db, const std::string& why,
                                                   const LocalServicesConfig& config, eng::MainThreadQueue& queue);

// The name the desktop shows for its user: the full name of the account, else the login name, else
// "Player".
std::string DesktopUserName();

}  // namespace plat
