#pragma once
#include <functional>

#include "platform/service_result.h"

namespace plat {

enum class Readiness { Available, Unavailable };

// The online services' own check, at start, that what they need on this device is there (and, where
// possible, put right). Completes through the main-thread queue. Only Available lets the game go on.
class ServicesReadiness {
public:
    virtual ~ServicesReadiness() = default;
    virtual void checkDependencies(std::function<void(const Answer<Readiness>&)> done) = 0;
};

}  // namespace plat
