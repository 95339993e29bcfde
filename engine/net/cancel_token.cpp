#include "engine/net/cancel_token.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace eng {
namespace {

// With no descriptor to wake on, a waiter looks at the flag this often.
constexpr std::chrono::milliseconds kFallbackSlice{20};

}  // namespace

CancelToken::CancelToken() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelToken::~CancelToken() {
    if (fd_ >= 0) close(fd_);
}

void CancelToken::cancel() {
    if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
    if (fd_ >= 0) {
        // Never read back: the counter stays non-zero, so every present and future poll wakes.
        const std::uint64_t one = 1;
        ssize_t n;
        do n = write(fd_, &one, sizeof one);
        while (n < 0 && errno == EINTR);
    }
}

bool CancelToken::waitFor(std::chrono::milliseconds duration) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + duration;
    while (!cancelled()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        if (fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            // Rounded up by one so a sub-millisecond remainder does not spin.
            poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30)));
        } else {
            usleep(static_cast<useconds_t>(std::min(left, kFallbackSlice).count() * 1000));
        }
    }
    return true;
}

}  // namespace eng
