/*
 * Feeds command lines to parseOptions and checks the result: ok() and the option fields for lines
 * it accepts, the error text for lines it refuses. Most lines are written as one string and split
 * by words(), then parsed afresh, so no state passes from one check to the next. Accepted lines
 * are tested in separate groups for the game, the services commands and the daytime server.
 * Refused lines mostly sit in one table that a single parameterised test runs through.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/case_names.h"

namespace {

// Splits on runs of white space and knows no quoting, so an argument can hold neither a space nor
// nothing at all. Tests that need an empty argument pass a braced list to parseOptions instead.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Options, GoodCommandLines) {
    // The seed is 2^32 - 1, the largest 32-bit unsigned value; the table of bad cases holds the
    // next number up, 4294967296, which must be refused.
    auto p = parseOptions(words("--headless --seconds 60 --seed 4294967295 --data-dir /tmp/d --screenshot x.png"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.headless);
    // Comparing doubles with == is sound here, because 60 and the 0.5 further down are exact in
    // binary.
    EXPECT_EQ(p.options.seconds, 60.0);
    EXPECT_FALSE(p.options.frames);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.screenshot, "x.png");

    // Both limits may be given together and the options come in another order than above. A seed
    // of 0 is a valid value, while 0 is refused for --frames and --seconds.
    p = parseOptions(words("--frames 600 --headless --seconds 0.5 --seed 0"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.frames, 600);
    EXPECT_EQ(p.options.seconds, 0.5);
    EXPECT_EQ(p.options.seed, 0u);

    // No arguments at all is a valid command line, with headless off and no seed.
    p = parseOptions({});
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.seed);

    EXPECT_TRUE(parseOptions(words("--help")).options.help);
    EXPECT_TRUE(parseOptions(words("--headless --help")).ok());  // help needs no limit

    // --title is accepted next to --headless; alone it is refused, as TitleWithoutHeadless in the
    // table checks.
    p = parseOptions(words("--headless --frames 60 --title"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.title);
    EXPECT_FALSE(parseOptions(words("--headless --frames 60")).options.title);
    EXPECT_TRUE(parseOptions(words("--version")).options.version);
    EXPECT_TRUE(parseOptions(words("--headless --version")).ok());  // nor does the version
}

// One refused command line. The line is split by words(), and the last field is a piece of text
// that must occur somewhere in the error.
struct BadCase {
    const char* name;
    const char* line;
    const char* mentions;  // the message names what was wrong
};
// Numbers are probed at their edges: 1e300 is a finite double and still refused, the twenty-digit
// frame count exceeds 64 bits, and 10s or 1.5 must not be cut down to the part that parses. Where
// a value is missing, the message has to name the option; where a value is wrong, it mostly has to
// quote the value.
constexpr BadCase kBad[] = {
    {"SecondsWithoutValue", "--seconds", "--seconds"},
    {"SecondsNotANumber", "--seconds abc", "abc"},
    {"SecondsZero", "--seconds 0", "0"},
    {"SecondsNegative", "--seconds -5", "-5"},
    {"SecondsNan", "--seconds nan", "nan"},
    {"SecondsInfinite", "--seconds inf", "inf"},
    {"SecondsHuge", "--seconds 1e300", "1e300"},
    {"SecondsWithUnit", "--seconds 10s", "10s"},
    {"FramesFraction", "--frames 1.5", "1.5"},
    {"FramesZero", "--frames 0", "0"},
    {"FramesOverflow", "--frames 99999999999999999999", "99999999999999999999"},
    {"FramesWithSign", "--frames +3", "+3"},
    {"SeedNegative", "--seed -1", "-1"},
    {"SeedTooLarge", "--seed 4294967296", "4294967296"},
    {"SeedInHex", "--seed 0x10", "0x10"},
    {"DataDirTakesAnOption", "--data-dir --headless", "--data-dir"},
    {"ScreenshotWithoutFile", "--screenshot", "--screenshot"},
    {"UnknownOption", "--fullscreen", "--fullscreen"},
    {"HeadlessWithoutLimit", "--headless", "--headless"},
    {"TitleWithoutHeadless", "--title", "--headless"},  // a player at a window presses start themselves
    {"PlatformUnknown", "--platform windows", "windows"},
    {"PlatformWithoutValue", "--platform", "--platform"},
    {"PlayerNameWithoutValue", "--player-name", "--player-name"},
    {"ServicesWithoutCommand", "services", "command"},
    {"ServicesUnknownCommand", "services frobnicate", "frobnicate"},
    {"BanWithoutReason", "services ban U1", "reason"},
    {"BanWithUnknownReason", "services ban U1 spite", "spite"},
    {"BanUidWithSlash", "services ban a/b refund", "'/'"},
    {"UnbanWithoutUid", "services unban", "user id"},
    {"VersionNotNumeric", "services set-version 1.x", "1.x"},
    {"VersionEmptyComponent", "services set-version 1..2", "1..2"},
    {"VersionTooManyComponents", "services set-version 1.2.3.4.5", "1.2.3.4.5"},
    {"ListWithoutCollection", "services list", "collection"},
    {"ListCollectionWithSlash", "services list a/b", "'/'"},
    {"AccountsWithExtraWord", "services accounts extra", "nothing more"},
    {"ServicesDataDirWithoutValue", "services list rank --data-dir", "--data-dir"},
    {"ServicesUrlNotAUrl", "--services host=db password=hunter2", "not a postgresql:// URL"},
    {"ServicesWithoutUrl", "--services", "--services"},
    {"ServerWithoutUrl", "services accounts --server", "--server"},
    {"ServerNotAUrl", "services --server mysql://h/db accounts", "not a postgresql:// URL"},
    {"InitWithoutServer", "services init", "--server URL init"},
    {"TimeServerWithoutValue", "--time-server", "--time-server"},
    {"TimeServerPortZero", "--time-server 127.0.0.1:0", "127.0.0.1:0"},
    {"TimeServerPortTooLarge", "--time-server 127.0.0.1:99999", "99999"},
    {"TimeServerEmptyPort", "--time-server host:", "host:"},
    {"TimeServerUnclosedBracket", "--time-server [::1", "[::1"},
    {"DaytimePortTooLarge", "daytime-server --port 65536", "65536"},
    {"DaytimePortNegative", "daytime-server --port -1", "-1"},
    {"DaytimePortWithoutValue", "daytime-server --port", "--port"},
    {"DaytimeSecondsZero", "daytime-server --seconds 0", "0"},
    {"DaytimeWithGameOption", "daytime-server --headless", "--headless"},
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadOptions : public ::testing::TestWithParam<BadCase> {};

// Runs once per row of kBad. A line that is wrongly accepted stops at the assertion, since there
// would be no message to search.
TEST_P(BadOptions, AreRefusedWithAMessage) {
    const auto& c = GetParam();
    const auto p = parseOptions(words(c.line));
    ASSERT_FALSE(p.ok()) << c.line;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
}
INSTANTIATE_TEST_SUITE_P(Table, BadOptions, ::testing::ValuesIn(kBad), test_support::CaseName());

TEST(Options, PlatformAndPlayerName) {
    // The name holds a character outside ASCII, so this also checks that its bytes come through
    // the parser unchanged.
    auto p = parseOptions(words("--platform iphone --player-name Zoë"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.platform, plat::PlatformKind::IPhone);
    EXPECT_EQ(p.options.playerName, "Zoë");
    EXPECT_EQ(parseOptions({}).options.platform, plat::PlatformKind::Android);
    EXPECT_EQ(parseOptions(words("--platform android")).options.platform, plat::PlatformKind::Android);
    EXPECT_FALSE(parseOptions({"--player-name", ""}).ok());

    // The development editor's test identity is for debug builds only.
    p = parseOptions(words("--platform editor"));
    // An ordinary if rather than a preprocessor switch, so both branches are compiled in either
    // build. Outside debug builds the refusal has to say that the option belongs to debug builds.
    if (plat::kDebugBuild) {
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.platform, plat::PlatformKind::Editor);
    } else {
        EXPECT_NE(p.error.find("debug"), std::string::npos) << p.error;
    }
}

TEST(Options, ServicesCommandsTakeTheRestOfTheLine) {
    using Verb = plat::BackOfficeCommand::Verb;
    // Options may follow the command's own words: --data-dir is not taken as part of the ban
    // reason. The next case puts it in front of the word services, with the same effect.
    auto p = parseOptions(words("services ban U1 cheat --data-dir /tmp/x"));
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_TRUE(p.options.services);
    EXPECT_EQ(p.options.services->verb, Verb::Ban);
    EXPECT_EQ(p.options.services->uid, "U1");
    EXPECT_EQ(p.options.services->reason, "cheat");
    EXPECT_EQ(p.options.dataDir, "/tmp/x");

    p = parseOptions(words("--data-dir /tmp/y services list rank"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.services->verb, Verb::List);
    EXPECT_EQ(p.options.services->collection, "rank");
    EXPECT_EQ(p.options.dataDir, "/tmp/y");

    // The version stays text, and a component may have several digits.
    p = parseOptions(words("services set-version 10.0.12"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.services->version, "10.0.12");
    EXPECT_EQ(parseOptions(words("services unban U1")).options.services->verb, Verb::Unban);
    EXPECT_EQ(parseOptions(words("services accounts")).options.services->verb, Verb::Accounts);

    // --server may stand between services and the verb. It fills the same servicesUrl field that
    // --services fills for the game in the next case.
    p = parseOptions(words("services --server postgresql://owner:pw@h/db init"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.services->verb, Verb::Init);
    EXPECT_EQ(p.options.servicesUrl, "postgresql://owner:pw@h/db");
    p = parseOptions(words("--headless --frames 5 --services postgresql://u:pw@127.0.0.1:5432/vc"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.servicesUrl, "postgresql://u:pw@127.0.0.1:5432/vc");
    // A game option after "services" belongs to no game: the command refuses it.
    EXPECT_FALSE(parseOptions(words("services accounts --headless")).ok());
    // Without the word services the member tests false, so it has to be checked before it is
    // dereferenced.
    EXPECT_FALSE(parseOptions(words("--seconds 5")).options.services);
}

TEST(Options, TimeServersReplaceTheListInTheirOrder) {
    auto p =
        parseOptions(words("--time-server 127.0.0.1:1313 --headless --frames 5 --time-server [::1] "
                           "--time-server time.example.org"));
    ASSERT_TRUE(p.ok()) << p.error;
    // The brackets around an IPv6 address are stripped, and an address without a port gets 13, the
    // standard daytime port. The list keeps command-line order even with other options in between.
    const std::vector<DaytimeHost> expected = {{"127.0.0.1", 1313}, {"::1", 13}, {"time.example.org", 13}};
    EXPECT_EQ(p.options.timeServers, expected);
    EXPECT_TRUE(parseOptions(words("--headless --frames 5")).options.timeServers.empty());
}

// The same --seconds field serves the game and this sub-command, but here it may be left out, and
// game options such as --headless are refused.
TEST(Options, DaytimeServerIsASubCommandWithItsOwnOptions) {
    auto p = parseOptions(words("daytime-server --port 1313 --seconds 30"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.daytimeServer);
    EXPECT_EQ(p.options.daytimePort, 1313);
    EXPECT_EQ(p.options.seconds, 30.0);

    p = parseOptions(words("daytime-server"));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.daytimePort, 0);  // a free port
    EXPECT_FALSE(p.options.seconds);      // until a signal
    EXPECT_FALSE(parseOptions(words("--headless --frames 5")).options.daytimeServer);
    // Only as the first word: elsewhere it is no option of the game.
    EXPECT_FALSE(parseOptions(words("--headless daytime-server")).ok());
}

// The empty strings are passed as a list because words() could not produce them; an empty value
// counts as a missing one.
TEST(Options, EmptyValueIsRefused) {
    EXPECT_FALSE(parseOptions({"--data-dir", ""}).ok());
    EXPECT_FALSE(parseOptions({"--screenshot", ""}).ok());
}

}  // namespace
