/*
 * Flies a pick-up picture to the character and then fades it out, in two steps that each
 * activation starts afresh. onEnable clears `started` and `fading`, the first update after it
 * begins the flight, and an update that finds the sprite close enough begins the fade. The end of
 * the fade calls Close, which switches the object off.
 */
#include "game/items/item_move.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/items/battle_views.h"
#include "game/data/singleton.h"
#include "game/ui/sfx.h"

namespace {

// A zero speed or distance divides to infinity and a negative speed gives a negative time; both
// become 0. A speed of 2 gives a fade of 0.25 seconds.
float usableSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

}  // namespace

float ItemMove::FlightSeconds(float speed, float jitter, float distance) {
    return usableSeconds(flightTime / speed * ((jitter + 100.0f) / 100.0f) / distance);
}

float ItemMove::FadeSeconds(float speed) { return usableSeconds(fadeTime / speed); }

void ItemMove::awake() {
    renderer_ = gameObject().get<eng::Sprite>();
    sfx_ = HandleOf(SFX::Instance());
}

void ItemMove::onEnable() {
    // A member taken again must not be dragged on by the tweens of its last flight.
    flight.kill();
    fade_.kill();
    fading = false;
    started = false;
    if (renderer_) {
        renderer_->setColor(eng::Color::white());
        renderer_->setPicture(sprite);
    }
    jitter = random().rangeFloat(-kJitter, kJitter);
}

void ItemMove::start() { TakeTarget(); }

void ItemMove::TakeTarget() {
    if (targetTaken_) return;
    targetTaken_ = true;
    const eng::Vec2 here = gameObject().position();
    // Without a character the first flight has distance 0, so it lasts 0 seconds and the fade
    // begins in the same update.
    target = here;
    if (CharacterView* p = app().find<CharacterView>()) {
        player = p->CharacterObject().handle();
        target = p->CharacterObject().position();
    }
    distance = (here - target).length();
}

void ItemMove::update() {
    if (!started) {
        started = true;
        flight = eng::Tweens::move(gameObject(), target, FlightSeconds(speed, jitter, distance));
    }
    if (!fading && std::fabs(target.x - gameObject().position().x) < kPickupGap) {
        fading = true;
        if (SFX* sfx = sfx_.get()) sfx->Play_Item();
        if (renderer_) fade_ = eng::Tweens::alpha(*renderer_, 0.0f, FadeSeconds(speed)).onComplete([this] { Close(); });
        else Close();
    }
}

void ItemMove::Close() {
    flight.kill();
    gameObject().setActive(false);
}
