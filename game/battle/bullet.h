#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class BoxCollider;
class RigidBody;
class Sprite;
}  // namespace eng

class Damage;
class Database;

// A projectile of the "Bullets" pool. Switched on by the shooting routine, it flies right at `speed`
// (written every frame by the stage manager), hands its first contact with a monster to the damage
// rules and switches itself off; one that reaches x 1.2 can no longer hit and fades out.
//
// Needs a RigidBody, a trigger BoxCollider and a Sprite on its object. The picture is the icon of the
// equipped weapon, else `baseSprite`.
class Bullet final : public eng::Component {
public:
    static constexpr float kFadeX = 1.2f;
    static constexpr float kFadeSeconds = 0.3f;  // divided by `speed`

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onContactBegin(eng::Collider& self, eng::Collider& other) override;

    // The end of the fade: back to the pool.
    void FadeEnd();

    float speed = 0.0f;
    std::string baseSprite;
    bool fading = false;

    // The picture a projectile shows: the icon of the first equipped weapon of `db` with a row and an
    // icon, else `fallback` (also without a player state).
    static std::string WeaponSprite(const Database* db, const std::string& fallback);

private:
    eng::RigidBody* body_ = nullptr;
    eng::BoxCollider* collider_ = nullptr;
    eng::Sprite* sprite_ = nullptr;
    eng::Handle<Damage> damage_;
    eng::Handle<Database> db_;
    eng::Tween fade_;
};
