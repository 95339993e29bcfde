/*
 * Latches the contact; the flag stays up until its reader clears it.
 */
#include "game/battle/player_body.h"

void PlayerBody::onContactBegin(eng::Collider&, eng::Collider&) { collisionState = true; }
