#include "engine/net/tcp_client.h"

#include <fmt/format.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/cancel_token.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiter looks at a token that has no descriptor to wake on.
constexpr int kCancelSliceMs = 20;

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

enum class Wait { Ready, Timeout, Cancelled };

// Waits until `fd` is ready for `events`, the deadline passes, or the token is cancelled.
// A descriptor in error or hung up counts as ready: the call that follows reports why.
Wait waitReady(int fd, short events, Clock::time_point deadline, const CancelToken* cancel) {
    const int cancelFd = cancel ? cancel->waitHandle() : -1;
    for (;;) {
        if (cancel && cancel->cancelled()) return Wait::Cancelled;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::Timeout;
        int timeout = static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
        if (cancel && cancelFd < 0) timeout = std::min(timeout, kCancelSliceMs);
        pollfd fds[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
        const int n = poll(fds, cancelFd >= 0 ? 2 : 1, timeout);
        if (n < 0 && errno != EINTR) return Wait::Ready;  // let the next call on fd report it
        if (cancel && cancel->cancelled()) return Wait::Cancelled;
        if (n > 0 && fds[0].revents != 0) return Wait::Ready;
    }
}

std::string where(std::string_view host, std::uint16_t port) {
    return host.find(':') != std::string_view::npos ? fmt::format("[{}]:{}", host, port)
                                                    : fmt::format("{}:{}", host, port);
}

FetchResult failure(FetchError e, std::string_view host, std::uint16_t port, std::string_view cause) {
    return {e, {}, fmt::format("{}: {}", where(host, port), cause)};
}

// One name lookup. getaddrinfo cannot be interrupted, so a lookup of a name runs on a helper thread
// that shares this record: a cancelled or timed-out fetch walks away, and whichever side lets go
// last frees it.
struct Lookup {
    std::string host, service;
    int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);  // readable when done
    std::mutex mutex;
    bool done = false;
    int rc = EAI_FAIL;
    addrinfo* list = nullptr;

    ~Lookup() {
        if (list) freeaddrinfo(list);
        if (fd >= 0) close(fd);
    }
    void run() {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;  // IPv4 and IPv6
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        std::lock_guard lock(mutex);
        rc = result;
        list = found;
        done = true;
        const std::uint64_t one = 1;
        if (fd >= 0 && write(fd, &one, sizeof one) < 0) {
            // Nothing to do: the waiter also times out or is cancelled.
        }
    }
};

// Addresses first try as literals (no thread, no wait), then as a name on the helper thread.
FetchResult resolve(std::string_view host, std::uint16_t port, Clock::time_point deadline, const CancelToken* cancel,
                    std::shared_ptr<Lookup>& out) {
    auto lookup = std::make_shared<Lookup>();
    lookup->host = std::string(host);
    lookup->service = std::to_string(port);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    int rc = getaddrinfo(lookup->host.c_str(), lookup->service.c_str(), &hints, &lookup->list);
    if (rc == EAI_NONAME && lookup->fd >= 0) {
        try {
            std::thread([lookup] { lookup->run(); }).detach();
        } catch (const std::exception& e) {
            return failure(FetchError::Resolve, host, port, fmt::format("cannot start the name lookup: {}", e.what()));
        }
        switch (waitReady(lookup->fd, POLLIN, deadline, cancel)) {
            case Wait::Cancelled: return failure(FetchError::Cancelled, host, port, "cancelled");
            case Wait::Timeout: return failure(FetchError::Resolve, host, port, "name lookup timed out");
            case Wait::Ready: break;
        }
        std::lock_guard lock(lookup->mutex);
        rc = lookup->done ? lookup->rc : EAI_AGAIN;
    } else if (rc == EAI_NONAME) {
        lookup->run();  // no descriptor to wait on: look up in place, uncancellable but correct
        rc = lookup->rc;
    }
    if (rc != 0) return failure(FetchError::Resolve, host, port, gai_strerror(rc));
    if (!lookup->list) return failure(FetchError::Resolve, host, port, "no address");
    out = std::move(lookup);
    return {};
}

}  // namespace

const char* fetchErrorName(FetchError e) {
    switch (e) {
        case FetchError::None: return "none";
        case FetchError::Resolve: return "resolve failure";
        case FetchError::Refused: return "refused";
        case FetchError::ConnectTimeout: return "connect timeout";
        case FetchError::ReadTimeout: return "read timeout";
        case FetchError::TooLarge: return "too large";
        case FetchError::Cancelled: return "cancelled";
        case FetchError::Network: return "network error";
    }
    return "unknown";
}

FetchResult TcpClient::fetch(std::string_view host, std::uint16_t port, const FetchOptions& options,
                             const CancelToken* cancel) {
    if (cancel && cancel->cancelled()) return failure(FetchError::Cancelled, host, port, "cancelled");
    if (host.empty() || host.find('\0') != std::string_view::npos)
        return failure(FetchError::Resolve, host, port, "invalid host name");
    if (port == 0) return failure(FetchError::Refused, host, port, "port 0");

    const auto connectDeadline = Clock::now() + options.connectTimeout;
    std::shared_ptr<Lookup> lookup;
    if (FetchResult r = resolve(host, port, connectDeadline, cancel, lookup); !r.ok()) return r;

    Fd sock;
    int lastErrno = 0;
    bool anyRefused = false;
    for (const addrinfo* ai = lookup->list; ai && sock.fd < 0; ai = ai->ai_next) {
        Fd s(socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
        if (s.fd < 0) {
            lastErrno = errno;
            continue;
        }
        int err = connect(s.fd, ai->ai_addr, ai->ai_addrlen) == 0 ? 0 : errno;
        if (err == EINPROGRESS) {
            switch (waitReady(s.fd, POLLOUT, connectDeadline, cancel)) {
                case Wait::Cancelled: return failure(FetchError::Cancelled, host, port, "cancelled");
                case Wait::Timeout: return failure(FetchError::ConnectTimeout, host, port, "connect timed out");
                case Wait::Ready: break;
            }
            socklen_t len = sizeof err;
            if (getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        }
        if (err == 0) {
            std::swap(sock.fd, s.fd);
        } else {
            lastErrno = err;
            anyRefused |= err == ECONNREFUSED;
        }
    }
    if (sock.fd < 0) {
        if (anyRefused) return failure(FetchError::Refused, host, port, "connection refused");
        return failure(FetchError::Network, host, port, fmt::format("cannot connect: {}", std::strerror(lastErrno)));
    }

    // One byte past the cap is enough to know the answer is too large; the buffer never grows further.
    const std::size_t limit =
        options.maxBytes == std::numeric_limits<std::size_t>::max() ? options.maxBytes : options.maxBytes + 1;
    const auto readDeadline = Clock::now() + options.readTimeout;
    FetchResult result;
    char chunk[4096];
    for (;;) {
        switch (waitReady(sock.fd, POLLIN, readDeadline, cancel)) {
            case Wait::Cancelled: return failure(FetchError::Cancelled, host, port, "cancelled");
            case Wait::Timeout: return failure(FetchError::ReadTimeout, host, port, "read timed out");
            case Wait::Ready: break;
        }
        const std::size_t want = std::min(sizeof chunk, limit - result.bytes.size());
        const ssize_t n = recv(sock.fd, chunk, want, 0);
        if (n == 0) return result;  // the peer closed: the answer is complete
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return failure(FetchError::Network, host, port, fmt::format("read failed: {}", std::strerror(errno)));
        }
        result.bytes.append(chunk, static_cast<std::size_t>(n));
        if (result.bytes.size() > options.maxBytes)
            return failure(FetchError::TooLarge, host, port,
                           fmt::format("answer longer than {} bytes", options.maxBytes));
    }
}

}  // namespace eng
