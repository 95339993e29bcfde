/*
 * Checks the text of a NIST daytime line for fixed times, then runs real responders on the
 * loopback address and fetches from them over TCP. A responder is started, asked for the port it
 * got, queried and stopped, in that order.
 */
#include "platform/daytime_responder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/tcp_client.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr eng::FetchOptions kQuick{.connectTimeout = 2000ms, .readTimeout = 2000ms, .maxBytes = 1024};

TEST(NistLine, HasTheModifiedJulianDayDateAndTime) {
    // The first number counts days: 31 May 2020 is Modified Julian Day 59000. The clock is passed
    // in, so the expected text is fixed.
    const sys_seconds t = sys_days{year{2020} / May / 31} + 12h + 34min + 56s;
    EXPECT_EQ(platform::DaytimeResponder::NistLine(t), "\n59000 20-05-31 12:34:56 00 0 0   0.0 UTC(NIST) * \n");
    EXPECT_EQ(platform::DaytimeResponder::NistLine(sys_days{year{2001} / January / 1}).substr(0, 25),
              "\n51910 01-01-01 00:00:00 ");
}

TEST(DaytimeResponder, AnswersEveryConnectionWithItsClock) {
    // The responder's clock reads this variable by reference, so moving it between two fetches
    // shows that the time is taken anew for each connection.
    sys_seconds now = sys_days{year{2031} / March / 4} + 5h;
    platform::DaytimeResponder responder([&now] { return now; });
    std::string error;
    // Port 0 lets the system pick a free port, which port() then reports.
    ASSERT_TRUE(responder.start(0, &error)) << error;
    ASSERT_NE(responder.port(), 0);

    auto first = eng::TcpClient::fetch("127.0.0.1", responder.port(), kQuick);
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(first.bytes, platform::DaytimeResponder::NistLine(now));
    now += 1h;
    auto second = eng::TcpClient::fetch("127.0.0.1", responder.port(), kQuick);
    ASSERT_TRUE(second.ok()) << second.message;
    EXPECT_EQ(second.bytes, platform::DaytimeResponder::NistLine(now));

    const auto t0 = steady_clock::now();
    responder.stop();
    // Stopping must not hang waiting for another connection.
    EXPECT_LT(steady_clock::now() - t0, 1s);
    EXPECT_EQ(responder.served(), 2);
    EXPECT_FALSE(eng::TcpClient::fetch("127.0.0.1", responder.port(), kQuick).ok());  // gone
}

TEST(DaytimeResponder, ATakenPortIsRefusedWithTheCause) {
    platform::DaytimeResponder first;
    ASSERT_TRUE(first.start(0));
    platform::DaytimeResponder second;
    std::string error;
    EXPECT_FALSE(second.start(first.port(), &error));
    EXPECT_NE(error.find(std::to_string(first.port())), std::string::npos) << error;
    EXPECT_FALSE(second.running());
    EXPECT_FALSE(first.start(0, &error));  // already serving, and still serving
    EXPECT_TRUE(eng::TcpClient::fetch("127.0.0.1", first.port(), kQuick).ok());
}

}  // namespace
