/*
 * Checks which addresses eng::openUrl accepts and which it turns away, with no browser involved.
 * The fixture sets VELLUMCAIRN_NO_BROWSER, so an accepted address shows up as Suppressed and a
 * rejected one as Refused. It also collects log messages in lines, where a test can look for the
 * address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/open_url.h"
#include "engine/core/log.h"

namespace {

// Never lets a browser start from a test, whatever the machine's environment says.
class OpenUrl : public ::testing::Test {
protected:
    std::optional<std::string> previous;
    std::vector<std::string> lines;
    void SetUp() override {
        // The value is copied before setenv replaces it, since the getenv pointer may not outlive
        // that call. An unset variable leaves previous empty, and TearDown then unsets it again.
        if (const char* v = std::getenv("VELLUMCAIRN_NO_BROWSER")) previous = v;
        ::setenv("VELLUMCAIRN_NO_BROWSER", "1", 1);
        eng::log::setSink([this](eng::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    }
    void TearDown() override {
        // The sink captures this, so it must go before the fixture is destroyed.
        eng::log::setSink({});
        if (previous) ::setenv("VELLUMCAIRN_NO_BROWSER", previous->c_str(), 1);
        else ::unsetenv("VELLUMCAIRN_NO_BROWSER");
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

// Pages on this machine open only as files the game could have shipped: a real .html file, never a
// link, a program or a launcher, and never through a malformed address.
TEST_F(OpenUrl, OpensOnlyRegularHtmlFilesOnThisMachine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VELLUM_TEST_OUTPUT_DIR) / "open-url" / "pages with space";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "terms.html") << "<p>terms</p>";
    std::ofstream(dir / "run.sh") << "#!/bin/sh";
    std::ofstream(dir / "game.desktop") << "[Desktop Entry]";
    // The name ends in .html but the target is a script, so a check of the extension alone would
    // let it through.
    fs::create_symlink(dir / "run.sh", dir / "link.html");
    fs::create_directories(dir / "folder.html");

    const std::string page = eng::fileUrl(dir / "terms.html");
    EXPECT_TRUE(page.starts_with("file:///")) << page;
    EXPECT_NE(page.find("pages%20with%20space/terms.html"), std::string::npos) << page;
    EXPECT_EQ(eng::openUrl(page), eng::UrlOpenResult::Suppressed);

    for (const fs::path& refused :
         {dir / "run.sh", dir / "game.desktop", dir / "link.html", dir / "folder.html", dir / "missing.html"})
        EXPECT_EQ(eng::openUrl(eng::fileUrl(refused)), eng::UrlOpenResult::Refused) << refused;
    // In order: a host where the path should start, raw spaces, an escape cut off after one digit,
    // an encoded NUL ahead of .html, and one slash instead of three.
    for (const std::string& bad :
         std::vector<std::string>{"file://relative/terms.html", "file://" + (dir / "terms.html").string(),
                                  page.substr(0, page.size() - 5) + "%2", page + "%00.html", "file:" + page.substr(7)})
        EXPECT_EQ(eng::openUrl(bad), eng::UrlOpenResult::Refused) << bad;
    EXPECT_EQ(eng::fileUrl("relative/terms.html"), "");
}

}  // namespace
