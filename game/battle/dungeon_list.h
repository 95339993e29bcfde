#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"

class Database;
class Dungeon;

// One row of the dungeon window. Children by index: 1 the title, 2 an image that is grey while the
// furthest stage is below the dungeon's stage; the first slot view among the descendants shows the
// reward and its quantity. A tap (Click) tries to enter the dungeon.
class DungeonList final : public eng::Component {
public:
    static constexpr unsigned char kOutOfReach = 125;  // grey, as 8-bit components

    DungeonTable db;  // set by the window right after making the row

    void awake() override;
    void start() override;   // the reward slot and the title
    void update() override;  // the reach shading
    void Click();

private:
    eng::Handle<Database> state_;
    eng::Handle<Dungeon> dungeon_;
};
