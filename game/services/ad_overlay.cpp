/*
 * Copies the state of the network's advertisement screen onto the overlay's widgets at each update
 * and hands the player's close back to that screen. The screen is looked up afresh each time, so
 * without a network the overlay stays hidden.
 */
#include "game/services/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "platform/advertising.h"

namespace {
plat::AdScreen* screenOf(eng::App& app) {
    plat::AdvertisingNetwork* n = app.findService<plat::AdvertisingNetwork>();
    return n ? n->screen() : nullptr;
}
}  // namespace

std::string AdOverlay::CountdownText(float secondsLeft) {
    if (secondsLeft <= 0.0f) return TranslateTerm("Ad/ad_Earned");
    return TranslateTerm("Ad/ad_Left") + " " + std::to_string(int(std::ceil(secondsLeft))) +
           TranslateTerm("Skill/skill_Sec");
}

bool AdOverlay::shown() const { return canvas && canvas->enabled(); }

void AdOverlay::update() {
    plat::AdScreen* screen = screenOf(app());
    const plat::AdShowing* showing = screen ? screen->showing() : nullptr;
    if (canvas && canvas->enabled() != (showing != nullptr)) canvas->setEnabled(showing != nullptr);
    if (!showing) {
        // A running count is not -1, so the next advertisement's first update writes the label
        // anew.
        shownSeconds_ = -1;
        return;
    }
    const bool finished = showing->finished();
    if (closeButton) closeButton->setInteractable(finished);
    if (closeButton) closeButton->gameObject().setActive(finished);
    if (skipButton) skipButton->setActive(!finished);
    // Rounded up: 4.2 seconds left shows as 5, and the label is rewritten only when the whole
    // number changes.
    const int seconds = finished ? 0 : int(std::ceil(showing->secondsLeft()));
    if (countdown && seconds != shownSeconds_) countdown->setText(CountdownText(float(seconds)));
    shownSeconds_ = seconds;
    const float played = showing->length > 0.0f ? showing->played / showing->length : 1.0f;
    if (progress) progress->setFillAmount(played);
    // The picture drifts and bobs, so the advertisement visibly plays.
    if (auto* rt = art ? art->get<eng::RectTransform>() : nullptr) {
        // Home is read once, before the first move; read later it would include the drift. From
        // there x runs from home - 60 to home + 60.
        if (!artHomeKnown_) artHome_ = rt->anchoredPosition(), artHomeKnown_ = true;
        rt->setAnchoredPosition(
            {artHome_.x - 60.0f + 120.0f * played, artHome_.y + 12.0f * std::sin(showing->played * 3.0f)});
    }
}

void AdOverlay::Close() {
    // Nothing is hidden here: update does that once the screen reports no showing advertisement.
    if (plat::AdScreen* screen = screenOf(app())) screen->close();
}
