/*
 * Spawns the network clock and the offline screen, and returns the watchdog that sits on that
 * screen. The log is given a function that asks the clock for its stamp at the moment of the call.
 */
#include "game/scenes/network_time.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/services/firebase_log.h"
#include "game/services/network_check.h"
#include "game/services/time_server.h"
#include "game/ui/ui_builders.h"

NetworkCheck& BuildNetworkWatch(eng::Scene& scene, Firebase_Log* log) {
    auto& time = scene.spawn("TimeServer").add<TimeServer>();
    // Analytics events carry the network time's stamp.
    if (log)
        log->networkTimestamp = [server = time.handleAs<TimeServer>()] {
            // The handle tests false once the TimeServer is gone; the stamp is then an empty
            // string.
            return server ? server->timestamp() : std::string();
        };

    // The offline screen covers the whole game and swallows every tap while it is shown.
    auto& offline = scene.spawn("Offline");
    offline.add<eng::RectTransform>().stretch();
    auto& canvas = offline.add<eng::Canvas>();
    canvas.setSortOrder(kOfflineOrder);
    auto& shade = uib::fill(offline, "Shade");
    uib::image(shade, {0.0f, 0.0f, 0.0f, 0.82f}, true);
    auto& window = uib::panel(offline, "Window", {90, 500, 540, 280});
    uib::labelNode(window, "Text", {30, 30, 480, 220}, TranslateTerm("Network/network_Offline"), 30);
    auto& check = offline.add<NetworkCheck>();
    // Only the canvas is switched off: the object and its NetworkCheck stay active.
    canvas.setEnabled(false);
    return check;
}
