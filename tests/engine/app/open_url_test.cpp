#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/open_url.h"
#include "engine/core/log.h"

namespace {

// Never lets a browser start from a test, whatever the machine's environment says.
class OpenUrl : public ::testing::Test {
protected:
    std::optional<std::string> previous;
    std::vector<std::string> lines;
    void SetUp() override {
        if (const char* v = std::getenv("VELLUMCAIRN_NO_BROWSER")) previous = v;
        ::setenv("VELLUMCAIRN_NO_BROWSER", "1", 1);
        eng::log::setSink([this](eng::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    }
    void TearDown() override {
        eng::log::setSink({});
        if (previous)
            ::setenv("VELLUMCAIRN_NO_BROWSER", previous->c_str(), 1);
        else
            ::unsetenv("VELLUMCAIRN_NO_BROWSER");
    }
};

TEST_F(OpenUrl, SuppressedByTheEnvironmentButLogged) {
    EXPECT_EQ(eng::openUrl("https://example.org/privacy"), eng::UrlOpenResult::Suppressed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.org/privacy"), std::string::npos);
}

TEST_F(OpenUrl, RefusesWhatIsNotAPlainWebAddress) {
    for (const char* bad : {"", "--help", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
                            "https://x\n--new-window", "ftp://example.org"})
        EXPECT_EQ(eng::openUrl(bad), eng::UrlOpenResult::Refused) << bad;
    EXPECT_EQ(eng::openUrl("http://example.org/terms?lang=ko"), eng::UrlOpenResult::Suppressed);
}

}  // namespace
