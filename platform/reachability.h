#pragma once
#include <chrono>

namespace eng {
class App;
}

namespace platform {

// Whether the device has a network at all (not whether any server answers). Main thread only.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool networkReachable() = 0;
};

// This machine: reachable while some interface other than loopback is up and running with an
// address. The answer is read again at most once a second, so asking every frame costs nothing.
class LocalReachability final : public Reachability {
public:
    bool networkReachable() override;

private:
    std::chrono::steady_clock::time_point checked_{};
    bool reachable_ = false;
    bool known_ = false;
};

// A network state a test sets by hand.
class ScriptedReachability final : public Reachability {
public:
    bool reachable = true;
    bool networkReachable() override { return reachable; }
};

// The Reachability service of `app`; this machine's (LocalReachability) is installed on first use.
Reachability& reachability(eng::App& app);

// Reads the interfaces of this machine now, without caching.
bool MachineHasNetwork();

}  // namespace platform
