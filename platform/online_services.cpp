/*
 * Builds the set of local services a run uses, all over one shared database. Opening hands its
 * result to building, which also accepts a null database, so a failed open still yields a full
 * set. The desktop user's name fills in when the configuration gives none.
 */
#include "platform/online_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/local_services.h"
#include "platform/services_db.h"

namespace plat {

std::string DesktopUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return value 0 with a null `found`, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The full name is the first comma-separated part of the comment field.
        std::string full = found->pw_gecos ? found->pw_gecos : "";
        // "Ann Lee,Room 4" gives "Ann Lee"; without a comma, find returns npos and the whole text
        // stays. ",Room 4" leaves nothing, and the login name is tried.
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (found->pw_name && *found->pw_name) return found->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

std::shared_ptr<OnlineServices> OpenLocalServices(const std::filesystem::path& file, const LocalServicesConfig& config,
                                                  eng::MainThreadQueue& queue, std::string* error) {
    std::string why;
    std::shared_ptr<ServicesDb> db = ServicesDb::open(file, why);
    if (error) *error = why;
    return BuildLocalServices(std::move(db), why, config, queue);
}

std::shared_ptr<OnlineServices> BuildLocalServices(std::shared_ptr<ServicesDb> db, const std::string& why,
                                                   const LocalServicesConfig& config, eng::MainThreadQueue& queue) {
    const std::string name = config.playerName.empty() ? DesktopUserName() : config.playerName;
    if (db && !config.storeVersion.empty()) {
        // Only into an empty slot: a version the operator set stays, whatever build starts.
        if (auto found = db->readDocument("version", "version"); found && !found->exists)
            db->writeDocument("version", "version", Document().add("version_google", textValue(config.storeVersion)));
    }

    auto services = std::make_shared<OnlineServices>();
    services->platform = config.platform;
    services->readiness = std::make_shared<LocalReadiness>(db != nullptr, why, queue);
    // The document database below shares this instance, so its writes are judged by whoever is
    // signed in here.
    auto signIn = std::make_shared<LocalSignInService>(db, queue, config.debugLog);
    services->signIn = signIn;
    services->playGames = std::make_shared<LocalPlatformAccount>(Provider::PlayGames, name, db, queue);
    services->gameCenter = std::make_shared<LocalPlatformAccount>(
        Provider::GameCenter, config.noGameCenter ? std::string() : name, db, queue);
    services->gameCenter->setDebugLog(config.debugLog);
    services->documents = std::make_shared<LocalDocumentDatabase>(db, signIn, queue);
    return services;
}

}  // namespace plat
