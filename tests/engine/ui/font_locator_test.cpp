/*
 * Searches real folders on disk for a font file by name and checks the path or the error text that
 * comes back. Each test gets its own temporary folder tree, made in SetUp and removed in TearDown.
 */
#include "engine/ui/font_locator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class FontLocator : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The test name keeps tests of one run apart. The same seed can come up again, so
        // leftovers are removed before the folder is made.
        dir = std::filesystem::temp_directory_path() /
              ("vellum-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "truetype/deep");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FontLocator, FindsTheFileInASubfolder) {
    // The content is no real font: the search goes by file name. The temporary stream closes at
    // the end of this statement, so the file exists before the search.
    std::ofstream(dir / "truetype/deep/NanumGothic.ttf") << "x";
    // The first folder does not exist and must be passed over without ending the search.
    const auto found = eng::findFontFile("NanumGothic.ttf", {dir / "missing", dir}, false);
    EXPECT_EQ(found.file, dir / "truetype/deep/NanumGothic.ttf");
    EXPECT_TRUE(found.error.empty());
}

TEST_F(FontLocator, MissingFontNamesThePackageToInstall) {
    const auto found = eng::findFontFile("NanumGothic.ttf", {dir}, false);
    EXPECT_TRUE(found.file.empty());
    EXPECT_NE(found.error.find("fonts-nanum"), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("NanumGothic.ttf"), std::string::npos) << found.error;
}

TEST_F(FontLocator, FontconfigFallbackDoesNotAcceptAnotherFont) {
    // fc-match names some font for any request; a made-up name must still come back as missing.
    const auto found = eng::findFontFile("NoSuchFontVellum.ttf", {dir}, true);
    EXPECT_TRUE(found.file.empty());
}

}  // namespace
