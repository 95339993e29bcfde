#pragma once
#include "engine/core/component.h"

// Opens and closes the settings panel it sits on. The panel keeps no state of its own.
class Setting final : public eng::Component {
public:
    void Open();
    void Close();
};
