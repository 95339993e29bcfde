#pragma once
#include "engine/core/component.h"

// Marks the object of the interface scene that the table readers hang under. Holds nothing.
class Tables final : public eng::Component {};
