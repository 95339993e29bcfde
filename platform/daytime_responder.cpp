/*
 * Answers TCP connections on the loopback address with one line of time text each, then closes
 * them. A successful start opens the listening socket and hands it to a single thread, which waits
 * in serve for a connection or for the cancel token. stop cancels the token, joins the thread and
 * only then closes the socket; the destructor goes through stop, so the thread cannot outlive the
 * object.
 */
#include "platform/daytime_responder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

using namespace std::chrono;

// The modified Julian day counts from 17 November 1858.
constexpr sys_days kMjdEpoch = sys_days{year{1858} / November / 17};

}  // namespace

DaytimeResponder::DaytimeResponder(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return floor<seconds>(system_clock::now()); };
}

DaytimeResponder::~DaytimeResponder() { stop(); }

std::string DaytimeResponder::NistLine(sys_seconds t) {
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{t - day};
    // For 2024-01-01 00:00:00 the day count is 60310 and the year 2024 % 100 = 24, so the line
    // starts its fields with 60310 24-01-01 00:00:00.
    return fmt::format("\n{:05} {:02}-{:02}-{:02} {:02}:{:02}:{:02} 00 0 0   0.0 UTC(NIST) * \n",
                       (day - kMjdEpoch).count(), int(ymd.year()) % 100, unsigned(ymd.month()), unsigned(ymd.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

bool DaytimeResponder::start(std::uint16_t port, std::string* error) {
    if (running()) {
        // The serving thread owns the listening socket: leave it alone.
        if (error) *error = "the responder runs already";
        return false;
    }
    // Failures from here on leave through this helper, which puts listenFd_ back to -1 for a later
    // start. The callers format the cause before the close, which could change errno.
    auto fail = [&](std::string why) {
        if (listenFd_ >= 0) close(listenFd_);
        listenFd_ = -1;
        if (error) *error = std::move(why);
        return false;
    };
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail(fmt::format("no socket: {}", std::strerror(errno)));
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0)
        return fail(fmt::format("cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno)));
    if (listen(listenFd_, 16) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return fail(fmt::format("cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno)));
    port_ = ntohs(addr.sin_port);
    // start refuses while a thread is joinable, so the token is replaced only when no thread holds
    // its pointer.
    stop_ = std::make_unique<eng::CancelToken>();
    thread_ = std::thread([this, fd = listenFd_, stop = stop_.get()] { serve(fd, *stop); });
    return true;
}

void DaytimeResponder::stop() {
    if (stop_) stop_->cancel();
    // Join before close: otherwise the thread could poll a number the system has already given to
    // another descriptor.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

void DaytimeResponder::serve(int listenFd, const eng::CancelToken& stop) {
    const int wake = stop.waitHandle();
    while (!stop.cancelled()) {
        pollfd p[2] = {{listenFd, POLLIN, 0}, {wake, POLLIN, 0}};
        // Without a wake-up descriptor the flag is looked at every 50 ms.
        const int n = poll(p, wake >= 0 ? 2 : 1, wake >= 0 ? -1 : 50);
        if (n < 0 && errno != EINTR) return;
        if (stop.cancelled() || (p[0].revents & (POLLERR | POLLNVAL))) return;
        // n is negative after a signal interrupted poll and 0 after the 50 ms wait; both go round
        // to look at the flag again.
        if (n <= 0 || !(p[0].revents & POLLIN)) continue;
        const int peer = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) continue;
        // The line is far smaller than any socket buffer: one send that cannot block, then close.
        const std::string line = NistLine(clock_());
        if (send(peer, line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size()))
            served_.fetch_add(1, std::memory_order_acq_rel);
        close(peer);
    }
}

}  // namespace platform
