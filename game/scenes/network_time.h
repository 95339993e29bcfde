#pragma once

namespace eng {
class Scene;
}
class Firebase_Log;
class NetworkCheck;

// Above the interface, its fade included: the offline screen stops the game. Only the update and
// ban screens and the quit dialog lie higher.
inline constexpr int kOfflineOrder = 110;

// The network time and its watchdog, spawned into `scene` (the keep-alive scene: both outlive every
// scene change): "TimeServer" (the polling worker) and "Offline" (the network watchdog on its own
// canvas, the offline screen, hidden). `log`, when given, takes its time stamps from this TimeServer.
NetworkCheck& BuildNetworkWatch(eng::Scene& scene, Firebase_Log* log);
