#include "engine/app/quit_signals.h"

#include <csignal>

namespace eng {
namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t received = 0;

void noteQuitSignal(int sig) { received = sig; }

}  // namespace

void installQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write in progress carries on; the loop ends the run after it
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() { return received != 0; }
int quitSignal() { return int(received); }
void clearQuitSignal() { received = 0; }

}  // namespace eng
