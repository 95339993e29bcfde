/*
 * Runs the character's frame: it passes on the stage's speeds, looks for a death, then updates the
 * range flag and the experience. Shooting lives in PlayerAttack, which this code steers through
 * its speed, its range flag and its enabled state. Touching a monster sets only die_Start here,
 * crossing the death line sets only die_End, and death by hit points sets first one and then the
 * other when its fade completes.
 */
#include "game/battle/player.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/battle/player_attack.h"
#include "game/battle/player_body.h"
#include "game/battle/player_exp.h"
#include "game/battle/status.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/ui/sfx.h"

void Player::awake() {
    body_ = gameObject().get<PlayerBody>();
    attack_ = gameObject().get<PlayerAttack>();
    sprite_ = gameObject().get<eng::Sprite>();
    animator_ = gameObject().get<eng::Animator>();
    collider_ = gameObject().get<eng::BoxCollider>();
    // Kept as a factor for the move speed: a base of 0.5 at speed 2 plays at 1.0.
    baseAnimationSpeed_ = animator_ ? animator_->speed() : 1.0f;
    if (auto* m = gameObject().scene().findRoot("Monsters")) monsters_ = m->handle();
    expTable_ = HandleOf(PlayerExp::Instance());
    db_ = HandleOf(Database::Instance());
    sfx_ = HandleOf(SFX::Instance());
    status_ = HandleOf(Status::Instance());
    analytics_ = HandleOf(Singleton<AnalyticsReports>::Instance());
}

float Player::fadeSeconds() const {
    // A stopped or broken move speed would make the fade endless; it then happens at once.
    const float s = kFadeSeconds / speed;
    return std::isfinite(s) && s > 0.0f ? s : 0.0f;
}

void Player::start() {
    gameObject().setPosition({kSpawnX, kSpawnY});
    if (sprite_) {
        sprite_->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        fade_ = eng::Tweens::alpha(*sprite_, 1.0f, fadeSeconds());
    }
    if (attack_) attack_->setEnabled(true);
}

void Player::update() {
    if (animator_) animator_->setSpeed(speed * baseAnimationSpeed_);
    if (attack_) attack_->speed = attackSpeed;

    // Tested first, so a character past the line does no range check or level-up in its last
    // frame.
    if (gameObject().position().x < kDeathLineX) {
        die_End = true;
        gameObject().setActive(false);
        return;
    }
    if (body_ && body_->collisionState) {
        // The body only ever raises this flag, so it is lowered here to handle a contact once.
        body_->collisionState = false;
        if (attack_) attack_->setEnabled(false);
        die_Start = true;
    }
    InRange();
    EXP();
}

void Player::InRange() {
    eng::GameObject* slots = monsters_.get();
    if (!attack_ || !slots || slots->childCount() == 0) return;
    for (std::size_t i = 0; i < slots->childCount(); ++i) {
        const eng::GameObject& m = *slots->child(i);
        if (m.activeSelf() && m.position().x <= kRangeX) {
            attack_->distance = true;
            return;
        }
    }
    attack_->distance = false;
}

void Player::DieHP0() {
    if (hpDeath_) return;  // one fade per death, however many blows land in the step
    hpDeath_ = true;
    die_Start = true;
    if (attack_) attack_->setEnabled(false);
    if (collider_) collider_->setEnabled(false);
    auto dead = [this] {
        die_End = true;
        gameObject().setActive(false);
    };
    if (!sprite_) {
        dead();
        return;
    }
    // The fade-in may still be running, and two tweens would fight over the same alpha.
    fade_.kill();
    fade_ = eng::Tweens::alpha(*sprite_, 0.0f, fadeSeconds()).onComplete(dead);
}

void Player::EXP() {
    Database* db = db_.get();
    const PlayerExp* table = expTable_.get();
    if (!db || !table) return;
    const ExpTable* row = table->Find(db->stat_Lv);
    if (!row) return;
    // Returning here also skips the save below, so a character at level 100 no longer writes each
    // frame.
    if (db->stat_Lv >= 100) return;
    // row stays the row of the level just left. With 350 points and a row of 100, 250 remain,
    // which the last check cuts to 99, so one large gain cannot chain through several levels.
    if (db->stat_Exp >= row->exp) {
        db->stat_Exp -= row->exp;
        db->stat_Lv += 1;
        ++levelUps_;
        if (lvUpEffect) app().instantiate(lvUpEffect, gameObject().position());
        if (SFX* sfx = sfx_.get()) sfx->Play_Lv();
        if (const Status* s = status_.get()) {
            db->stat_Hp = s->stat_HpMax;
            db->stat_Mp = s->stat_MpMax;
        }
        if (AnalyticsReports* log = analytics_.get()) log->LevelUp();
        if (db->stat_Lv >= 100) db->stat_Exp = 0;
        if (db->stat_Exp >= row->exp) db->stat_Exp = row->exp - 1;
    }
    db->Save();
}
