/*
 * Switches the component's own game object on and off.
 */
#include "game/ui/setting.h"

#include "engine/core/game_object.h"

void Setting::Open() { gameObject().setActive(true); }

void Setting::Close() { gameObject().setActive(false); }
