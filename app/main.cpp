#include <cstdio>

#include "engine/core/app.h"

int main() {
    eng::App app;
    for (int i = 0; i < 600; ++i) app.step();
    std::printf("frames: %lld\n", app.time().frameCount);
    return 0;
}
