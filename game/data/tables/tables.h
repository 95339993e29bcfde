#pragma once
// All ten table accessors.
#include "game/data/tables/d_recipe_material.h"
#include "game/data/tables/d_item.h"
#include "game/data/tables/d_recipe_craft.h"
#include "game/data/tables/d_card.h"
#include "game/data/tables/d_exp.h"
#include "game/data/tables/d_drop.h"
#include "game/data/tables/d_dungeon.h"
#include "game/data/tables/d_playtime.h"
#include "game/data/tables/d_daily_reward.h"
#include "game/data/tables/d_quest.h"
