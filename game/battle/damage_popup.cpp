/*
 * Shows the outcome of a blow as a short-lived text. `Create` copies the template and `Setup`
 * picks words, size, colour and sorting order; from then on `update` moves the popup, counts
 * `life` down and lowers both alphas until it destroys itself. The fade changes only alpha, so the
 * rasterised picture can be kept.
 */
#include "game/battle/damage_popup.h"

#include <cmath>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/world_text.h"
#include "game/data/game_assets.h"

namespace {

// The 8-bit value a channel shows as.
int channelByte(float a) { return int(std::lround(std::fmax(0.0f, std::fmin(1.0f, a)) * 255.0f)); }

}  // namespace

eng::Color DamagePopup::ParseColor(const std::string& html) {
    // The popup colours are "#RRGGBB" texts at full opacity; anything else shows white.
    eng::Color c;
    if (html.size() != 7 || !eng::parseHexColor(html, c)) return eng::Color::white();
    return c;
}

int DamagePopupOrder::next() {
    // The order after 30000 is 1, so for a while after the wrap new numbers sort below older ones
    // still on screen.
    if (last >= DamagePopup::kOrderMax) last = 0;
    return ++last;
}

DamagePopup* DamagePopup::Create(float x, float y, std::int64_t amount, int kind, bool onCharacter) {
    GameAssets* assets = GameAssets::i();
    if (!assets || !assets->pfDamagePopup) return nullptr;
    eng::GameObject& o = assets->app().instantiate(assets->pfDamagePopup, assets->gameObject());
    o.setPosition({x, y});
    DamagePopup* popup = o.get<DamagePopup>();
    if (!popup) {
        o.destroy();  // a template without the component would never go away by itself
        return nullptr;
    }
    popup->Setup(amount, kind, onCharacter);
    return popup;
}

void DamagePopup::awake() { text = gameObject().get<eng::WorldText>(); }

void DamagePopup::Setup(std::int64_t amount, int kind, bool onCharacter) {
    std::string label;
    float size = 3.0f;
    const char* color = kMonsterColor;
    if (amount == 0) {
        label = kMissText;
        if (text) text->setCharacterSpacing(-2.5f);
    } else if (kind == kNormal) {
        label = std::to_string(amount);
    } else {
        label = std::to_string(amount);
        size = 3.4f;
        color = kCriticalColor;
    }
    // Comes last so that it wins over the critical colour; the larger critical size would stay.
    if (onCharacter) color = kCharacterColor;
    textColor = ParseColor(color);
    if (text) {
        text->setText(label);
        text->setFontSize(size);
        text->setColor(textColor);
        // Taken from the template's text, so the outline fades from its own alpha.
        outlineColor = text->outlineColor();
        text->setSortingOrder(app().service<DamagePopupOrder>().next());
    }
    life = kLife;
    move = {0.0f, 1.0f};
}

void DamagePopup::update() {
    const float dt = time().deltaTime;
    gameObject().setPosition(gameObject().position() + move * (dt * kRise));
    life -= dt;
    if (!(life < 0.0f)) return;
    // After 0.55 seconds of full colour, an alpha of 1 is gone in about a third of a second.
    textColor.a -= kFade * dt;
    outlineColor.a -= kFade * dt;
    if (text) {
        text->setColor(textColor);
        text->setOutlineColor(outlineColor);
    }
    // The outline's alpha decides the end, not the text's. It counts as gone once it rounds to 0
    // of 255, that is below about 0.002.
    if (channelByte(outlineColor.a) <= 0) gameObject().destroy();
}
