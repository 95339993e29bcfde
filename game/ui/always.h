#pragma once
#include "engine/core/component.h"

// Keeps its object alive across every scene load and unload.
class Always final : public eng::Component {
public:
    void awake() override;
};
