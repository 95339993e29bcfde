/*
 * Finds the app's clock service or installs a system clock, so later callers share one instance.
 */
#include "platform/device_clock.h"

#include <memory>

#include "engine/core/app.h"

namespace platform {

DeviceClock& deviceClock(eng::App& app) {
    if (DeviceClock* c = app.findService<DeviceClock>()) return *c;
    return app.setService<DeviceClock>(std::make_shared<SystemDeviceClock>());
}

}  // namespace platform
