/*
 * Flies a pooled projectile from switch-on to switch-off. `onEnable` undoes what the last flight
 * left behind, `fixedUpdate` keeps it moving and starts the fade past `kFadeX`, and a contact with
 * a living monster ends the flight at once. Either way the object is only deactivated, so state
 * must be reset on enabling, not in `awake`.
 */
#include "game/battle/bullet.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/battle/damage.h"
#include "game/battle/monster.h"
#include "game/data/database.h"

namespace {
constexpr int kWeaponKind = 100;
}

void Bullet::awake() {
    body_ = gameObject().get<eng::RigidBody>();
    collider_ = gameObject().get<eng::BoxCollider>();
    sprite_ = gameObject().get<eng::Sprite>();
    damage_ = HandleOf(app().find<Damage>());
    db_ = HandleOf(Database::Instance());
}

std::string Bullet::WeaponSprite(const Database* db, const std::string& fallback) {
    if (!db) return fallback;
    for (const auto& equipped : db->equipmentInfo) {
        // The kind is the id without its last four digits: 1000000 to 1009999 are weapons.
        if (!equipped || equipped->id / 10000 != kWeaponKind) continue;
        // The first weapon decides; one without a row or a picture shows the default.
        const ItemTable* row = equipped->itemDB;
        if (!row || row->icon.empty()) return fallback;
        eng::App* app = eng::App::current();
        if (app && !app->service<eng::Assets>().exists(row->icon)) return fallback;
        return row->icon;
    }
    return fallback;
}

void Bullet::onEnable() {
    // A fade still running from the last flight would go on lowering the alpha and then switch the
    // reused projectile off.
    fade_.kill();
    fading = false;
    if (collider_) collider_->setEnabled(true);
    if (sprite_) {
        sprite_->setColor(eng::Color::white());
        const std::string picture = WeaponSprite(db_.get(), baseSprite);
        if (!picture.empty()) sprite_->setPicture(picture);
    }
}

void Bullet::fixedUpdate() {
    if (body_) body_->setVelocity({speed, 0.0f});
    if (gameObject().position().x < kFadeX) return;
    if (collider_) collider_->setEnabled(false);
    // This method runs again on each step while the projectile fades; the flag keeps it to one
    // tween.
    if (fading) return;
    fading = true;
    // At speed 2 the fade takes 0.15 seconds; a faster projectile fades sooner, so the distance
    // covered stays about 0.3 units.
    float seconds = kFadeSeconds / speed;
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;  // a stopped projectile vanishes at once
    if (sprite_) fade_ = eng::Tweens::alpha(*sprite_, 0.0f, seconds).onComplete([this] { FadeEnd(); });
    else FadeEnd();
}

void Bullet::onContactBegin(eng::Collider&, eng::Collider& other) {
    // Only a living monster takes the hit; anything else lets the projectile fly on.
    Monster* monster = other.gameObject().get<Monster>();
    if (!monster || monster->dead() || !monster->gameObject().activeInHierarchy()) return;
    if (Damage* damage = damage_.get()) damage->Calculate(this, nullptr, monster);
    gameObject().setActive(false);
}

void Bullet::FadeEnd() { gameObject().setActive(false); }
