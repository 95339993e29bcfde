/*
 * Checks which data folder the engine settles on as three environment variables change. A table
 * row is written to the process environment by a guard object, then one expectation is put to the
 * free resolver and to a headless app built after it. Rows without a folder compare the error text
 * too, and a last case passes the folder as an option instead. The guard has to exist before
 * either is asked, and its destructor undoes the change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "tests/support/case_names.h"

namespace {

// Sets the three variables for one case and puts the caller's values back afterwards.
class DataDirEnv {
public:
    DataDirEnv(const char* data, const char* xdg, const char* home) {
        set("VELLUMCAIRN_DATA_DIR", data);
        set("XDG_DATA_HOME", xdg);
        set("HOME", home);
    }
    ~DataDirEnv() {
        // A variable that was absent is removed again, not left behind as an empty string.
        for (auto& [name, value] : saved_) value ? (void)::setenv(name, value->c_str(), 1) : (void)::unsetenv(name);
    }

private:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        // Null removes the variable while "" sets it to empty, so the table can tell the two
        // inputs apart.
        value ? (void)::setenv(name, value, 1) : (void)::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct DataDirCase {
    const char* name;
    const char* data;
    const char* xdg;
    const char* home;
    const char* expected;  // empty: no data folder, and an error that says which variables to set
};
void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }
const DataDirCase kDataDirs[] = {
    {"OwnVariableWins", "/tmp/vc-own", "/tmp/xdg", "/tmp/home", "/tmp/vc-own"},
    {"ThenXdgDataHome", nullptr, "/tmp/xdg", "/tmp/home", "/tmp/xdg/vellumcairn"},
    {"EmptyOwnVariableIsUnset", "", "/tmp/xdg", "/tmp/home", "/tmp/xdg/vellumcairn"},
    {"ThenHome", nullptr, nullptr, "/tmp/home", "/tmp/home/.local/share/vellumcairn"},
    {"EmptyXdgIsUnset", nullptr, "", "/tmp/home", "/tmp/home/.local/share/vellumcairn"},
    {"RelativeXdgIsIgnored", nullptr, "rel/xdg", "/tmp/home", "/tmp/home/.local/share/vellumcairn"},
    {"DotXdgIsIgnored", nullptr, ".", "/tmp/home", "/tmp/home/.local/share/vellumcairn"},
    {"NothingSetIsAnError", nullptr, nullptr, nullptr, ""},
    {"OnlyARelativeXdgIsAnError", nullptr, "rel/xdg", nullptr, ""},
    {"EmptyHomeIsAnError", "", "", "", ""},
};

class DataDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDir, FollowsTheEnvironmentInOrder) {
    const auto& c = GetParam();
    DataDirEnv env(c.data, c.xdg, c.home);
    // Starts non-empty so that the success rows prove the resolver clears the string.
    std::string error = "stale";
    EXPECT_EQ(eng::resolveDataDir(&error), std::filesystem::path(c.expected));
    eng::App app{eng::App::headless({})};
    EXPECT_EQ(app.dataDir(), std::filesystem::path(c.expected));
    if (*c.expected) {
        EXPECT_TRUE(error.empty()) << error;
    } else {
        EXPECT_NE(error.find("HOME"), std::string::npos) << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        EXPECT_EQ(app.dataDirError(), error);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, DataDir, ::testing::ValuesIn(kDataDirs), test_support::CaseName());

TEST(DataDirOption, AGivenFolderOverridesTheEnvironment) {
    DataDirEnv env("/tmp/vc-own", nullptr, "/tmp/home");
    // The environment names /tmp/vc-own through the variable that wins in the table, so the option
    // has to beat the strongest one.
    eng::App app{eng::App::headless({.dataDir = "/tmp/vc-option"})};
    EXPECT_EQ(app.dataDir(), std::filesystem::path("/tmp/vc-option"));
}

}  // namespace
