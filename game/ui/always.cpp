/*
 * Marks the component's object as keep-alive when it awakes.
 */
#include "game/ui/always.h"

#include "engine/core/game_object.h"

void Always::awake() { gameObject().setKeepAlive(); }
