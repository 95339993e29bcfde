#pragma once
#include "engine/core/component.h"

// The title logo: bobs up by kRise logical pixels and back down, 2 s each way on game time with a
// sine ease-out, for as long as it lives. The start height is taken at start.
class Title final : public eng::Component {
public:
    static constexpr float kRise = 20.0f;
    static constexpr float kSeconds = 2.0f;

    void start() override;

private:
    void Bob();
    float startY_ = 0.0f;
};
