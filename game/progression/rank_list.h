#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {
class Label;
}
class Database;

// One of the ten ranking rows. Its place is its position among its siblings; every frame it shows
// that place's stored row, or ".." and "STAGE .." while the list is shorter. Children: 0 the place,
// 1 the name (another player's text: shown plain and clipped), 2 the stage.
class RankList final : public eng::Component {
public:
    int index = 0;

    void awake() override;
    void start() override;
    void update() override;

private:
    Database* db_ = nullptr;
    eng::Label* place_ = nullptr;
    eng::Label* name_ = nullptr;
    eng::Label* stage_ = nullptr;
    // What the labels show, so an unchanged row builds no text.
    bool filled_ = false;
    bool drawn_ = false;
    std::string shownName_;
    int shownStage_ = 0;
};
