#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {
class Canvas;
class Label;
}  // namespace eng

class Database;
class Status;

// The stats panel: a column of stat names and a column of their values, where each value carries
// coloured tags for the prestige percentage, the equipment-and-card multiplier and the deep-stage
// penalties behind it. Read-only.
//
// The panel is the canvas on this object: Open and Close switch it, and the object stays active.
// The columns are rebuilt every frame while the panel is shown; hidden, nothing is built, and Open
// builds at once so the first frame on screen is already current.
class StatusText final : public eng::Component {
public:
    void awake() override;  // finds the canvas on its own object and hides it
    void update() override;

    void Open();
    void Close();
    bool IsOpen() const;

    // Both columns, one line per stat joined by "\n", from the given state.
    static void BuildColumns(const Database& db, const Status& status, std::string& names, std::string& values);

    eng::Label* statName = nullptr;
    eng::Label* statValue = nullptr;

private:
    void rebuild();

    eng::Canvas* canvas_ = nullptr;
    eng::Handle<Database> db_;
    eng::Handle<Status> status_;
    // Kept between frames only for their capacity: a rebuild then allocates little.
    std::string names_, values_;
};
