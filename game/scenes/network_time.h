#pragma once

namespace eng { class Scene; }

// The network time and what hangs on it, for the interface scene until a title scene keeps them
// alive: "TimeServer" (the polling worker), "Offline" (the network watchdog on its own canvas at
// `offlineOrder`, the offline screen, hidden) and "TimeCheck" (ranking window and daily reset). The
// analytics logger, when one exists already, takes its time stamps from this TimeServer.
void BuildNetworkTime(eng::Scene& scene, int offlineOrder);
