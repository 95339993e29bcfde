#include "engine/net/tcp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/cancel_token.h"
#include "tests/support/case_names.h"

namespace {

using namespace std::chrono_literals;

// A socket bound to a free loopback port, chosen by the system.
struct BoundSocket {
    int fd = -1;
    std::uint16_t port = 0;

    explicit BoundSocket(int family) {
        fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        sockaddr_storage addr{};
        socklen_t len;
        if (family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
            a->sin6_family = AF_INET6;
            a->sin6_addr = in6addr_loopback;
            len = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&addr);
            a->sin_family = AF_INET;
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            len = sizeof *a;
        }
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            close(fd);
            fd = -1;
            return;
        }
        port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port
                                        : reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    }
    ~BoundSocket() {
        if (fd >= 0) close(fd);
    }
};

// Serves one connection on loopback the way a time server might misbehave. Every wait is bounded,
// so a broken client can fail a test but never hang it.
class LoopbackServer {
public:
    enum class Mode {
        Answer,  // send the payload, then close
        Silent,  // accept and say nothing until the test ends
        Flood,   // send without end (bounded at 16 MB) until the client goes away
    };

    LoopbackServer(Mode mode, std::string payload = {}, int family = AF_INET)
        : socket_(family), mode_(mode), payload_(std::move(payload)) {
        if (socket_.fd < 0 || listen(socket_.fd, 4) != 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_.cancel();
        if (thread_.joinable()) thread_.join();
    }
    bool listening() const { return thread_.joinable(); }
    std::uint16_t port() const { return socket_.port; }

private:
    void serve() {
        pollfd p[2] = {{socket_.fd, POLLIN, 0}, {stop_.waitHandle(), POLLIN, 0}};
        if (poll(p, 2, 5000) <= 0 || !(p[0].revents & POLLIN)) return;
        const int peer = accept4(socket_.fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) return;
        switch (mode_) {
            case Mode::Answer: sendAll(peer, payload_); break;
            case Mode::Silent: stop_.waitFor(10s); break;
            case Mode::Flood: {
                const std::string chunk(64 * 1024, 'f');
                for (int i = 0; i < 256 && !stop_.cancelled(); ++i)
                    if (!sendAll(peer, chunk)) break;
                break;
            }
        }
        close(peer);
    }
    static bool sendAll(int fd, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    BoundSocket socket_;
    Mode mode_;
    std::string payload_;
    eng::CancelToken stop_;
    std::thread thread_;
};

constexpr eng::FetchOptions kQuick{.connectTimeout = 2000ms, .readTimeout = 2000ms, .maxBytes = 256 * 1024};

struct AnswerCase {
    const char* name;
    std::string payload;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class TcpAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TcpAnswer, IsReadWholeUntilThePeerCloses) {
    LoopbackServer server(LoopbackServer::Mode::Answer, GetParam().payload);
    ASSERT_TRUE(server.listening());
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", server.port(), kQuick);
    ASSERT_TRUE(r.ok()) << eng::fetchErrorName(r.error) << ": " << r.message;
    EXPECT_TRUE(r.bytes == GetParam().payload) << "got " << r.bytes.size() << " bytes";
    EXPECT_TRUE(r.message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, TcpAnswer,
    ::testing::Values(AnswerCase{"Daytime", "\n60431 24-05-17 03:04:05 50 0 0 112.4 UTC(NIST) * \n"},
                      AnswerCase{"Nothing", ""}, AnswerCase{"BinaryWithNul", std::string("a\0\xff\r\n", 5)},
                      // Many reads, and exactly at the cap: the cap is inclusive.
                      AnswerCase{"ExactlyTheCap", std::string(kQuick.maxBytes, 'x')}),
    test_support::CaseName());

TEST(TcpClient, ReachesIpv6LoopbackAndNamesThroughTheResolver) {
    LoopbackServer v6(LoopbackServer::Mode::Answer, "six", AF_INET6);
    if (!v6.listening()) GTEST_SKIP() << "no IPv6 loopback here";
    const eng::FetchResult r = eng::TcpClient::fetch("::1", v6.port(), kQuick);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.bytes, "six");

    // "localhost" may list ::1 and 127.0.0.1 in either order; the client tries each in turn.
    LoopbackServer v4(LoopbackServer::Mode::Answer, "four");
    const eng::FetchResult named = eng::TcpClient::fetch("localhost", v4.port(), kQuick);
    if (named.error == eng::FetchError::Resolve) GTEST_SKIP() << named.message;
    ASSERT_TRUE(named.ok()) << named.message;
    EXPECT_EQ(named.bytes, "four");
}

TEST(TcpClient, AnswerPastTheCapStopsWithTooLarge) {
    for (auto mode : {LoopbackServer::Mode::Answer, LoopbackServer::Mode::Flood}) {
        SCOPED_TRACE(mode == LoopbackServer::Mode::Flood ? "endless sender" : "one byte over");
        LoopbackServer server(mode, std::string(1025, 'y'));
        ASSERT_TRUE(server.listening());
        const eng::FetchResult r =
            eng::TcpClient::fetch("127.0.0.1", server.port(), {.readTimeout = 5000ms, .maxBytes = 1024});
        EXPECT_EQ(r.error, eng::FetchError::TooLarge) << r.message;
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_NE(r.message.find("1024"), std::string::npos) << r.message;
    }
}

TEST(TcpClient, SilentPeerGivesReadTimeout) {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    ASSERT_TRUE(server.listening());
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", server.port(), {.readTimeout = 100ms});
    EXPECT_EQ(r.error, eng::FetchError::ReadTimeout) << r.message;
}

TEST(TcpClient, PortWithoutListenerIsRefused) {
    BoundSocket closedPort(AF_INET);  // bound but not listening: held, so no one else can take it
    ASSERT_GE(closedPort.fd, 0);
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", closedPort.port, kQuick);
    EXPECT_EQ(r.error, eng::FetchError::Refused) << r.message;
    EXPECT_NE(r.message.find("127.0.0.1:" + std::to_string(closedPort.port)), std::string::npos) << r.message;
}

TEST(TcpClient, UnknownOrInvalidHostsGiveResolveFailure) {
    // .invalid never resolves; without a reachable name server the lookup fails or times out,
    // which is a resolve failure too.
    using namespace std::string_view_literals;
    for (std::string_view host : {"no-such-host.invalid"sv, ""sv, "bad\0host"sv}) {
        SCOPED_TRACE(std::string(host));
        const eng::FetchResult r = eng::TcpClient::fetch(host, 13, {.connectTimeout = 1000ms});
        EXPECT_EQ(r.error, eng::FetchError::Resolve) << r.message;
    }
}

TEST(TcpClient, CancelFromAnotherThreadEndsABlockedRead) {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    ASSERT_TRUE(server.listening());
    eng::CancelToken token;
    std::thread quitter([&] {
        std::this_thread::sleep_for(50ms);
        token.cancel();
    });
    // A read time-out far beyond the cancel: only the token can end this fetch as Cancelled.
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", server.port(), {.readTimeout = 10000ms}, &token);
    quitter.join();
    EXPECT_EQ(r.error, eng::FetchError::Cancelled) << r.message;

    // A cancelled token stays cancelled: the next fetch does not even connect.
    LoopbackServer answering(LoopbackServer::Mode::Answer, "late");
    EXPECT_EQ(eng::TcpClient::fetch("127.0.0.1", answering.port(), kQuick, &token).error, eng::FetchError::Cancelled);
}

// A listener whose accept queue is full and never drained: Linux then drops new connection
// requests, so a connect stays pending, as it does towards a server that has gone silent.
class FullBacklog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(listener_.fd, 0);
        ASSERT_EQ(listen(listener_.fd, 0), 0);
        filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(listener_.port);
        ASSERT_EQ(connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    void TearDown() override {
        if (filler_ >= 0) close(filler_);
    }
    std::uint16_t port() const { return listener_.port; }

private:
    BoundSocket listener_{AF_INET};
    int filler_ = -1;
};

TEST_F(FullBacklog, PendingConnectGivesConnectTimeout) {
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", port(), {.connectTimeout = 100ms});
    EXPECT_EQ(r.error, eng::FetchError::ConnectTimeout) << r.message;
}

TEST_F(FullBacklog, CancelEndsAPendingConnect) {
    eng::CancelToken token;
    std::thread quitter([&] {
        std::this_thread::sleep_for(50ms);
        token.cancel();
    });
    const eng::FetchResult r = eng::TcpClient::fetch("127.0.0.1", port(), {.connectTimeout = 10000ms}, &token);
    quitter.join();
    EXPECT_EQ(r.error, eng::FetchError::Cancelled) << r.message;
}

TEST(CancelToken, WaitEndsOnCancelOrWhenTheTimeIsUp) {
    eng::CancelToken token;
    EXPECT_FALSE(token.waitFor(5ms));
    std::thread quitter([&] {
        std::this_thread::sleep_for(20ms);
        token.cancel();
        token.cancel();  // a second cancel is harmless
    });
    EXPECT_TRUE(token.waitFor(10000ms));
    quitter.join();
    EXPECT_TRUE(token.cancelled());
    EXPECT_TRUE(token.waitFor(0ms));
}

}  // namespace
