#pragma once

namespace eng {
class Scene;
}
class SM;

// The daily reward and playtime windows (layers above the menu's windows, shown through their canvas
// only), their two buttons with badges on the stage under the quest button, and the tutorial overlay
// with its bobbing arrow over the bottom menu's tabs. Wires `SM.daily_Reward`. Call after the
// messages exist.
void BuildRewardWindows(eng::Scene& scene, SM& sm);
