#include "engine/ui/canvas_group.h"
