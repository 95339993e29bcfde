/*
 * Answers whether this machine has a network by walking its interface list, behind a cache of one
 * second that the app-wide service keeps.
 */
#include "platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <memory>

#include "engine/core/app.h"

namespace platform {

bool MachineHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // getifaddrs may list an interface with a null address, which must be skipped before its
        // family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        const int family = i->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

bool LocalReachability::networkReachable() {
    const auto now = std::chrono::steady_clock::now();
    // Read at 10.0 s, the answer serves a call at 10.9 s and is renewed at 11.0 s.
    if (!known_ || now - checked_ >= std::chrono::seconds(1)) {
        reachable_ = MachineHasNetwork();
        checked_ = now;
        known_ = true;
    }
    return reachable_;
}

Reachability& reachability(eng::App& app) {
    if (Reachability* r = app.findService<Reachability>()) return *r;
    return app.setService<Reachability>(std::make_shared<LocalReachability>());
}

}  // namespace platform
