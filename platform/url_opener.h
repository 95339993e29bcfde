#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class App;
}

namespace plat {

// Opens web pages for the game (the terms, the privacy policy, the store page). A phone build hands
// the address to the system; here the desktop's opener shows it. Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string_view url) = 0;
};

// Through eng::openUrl: logged always, shown by xdg-open unless CI or VELLUMCAIRN_NO_BROWSER is set.
class DesktopUrlOpener final : public UrlOpener {
public:
    void open(std::string_view url) override;
};

// Remembers what it was asked to open, for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;
    void open(std::string_view url) override { opened.emplace_back(url); }
};

// The UrlOpener service of `app`; the desktop's is installed on first use.
UrlOpener& urlOpener(eng::App& app);

}  // namespace plat
