#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs without a display or sound card and keeps its files inside the build folder, also
// when the binary is started by hand rather than through ctest.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VELLUMCAIRN_DATA_DIR", VELLUM_TEST_DATA_DIR, 0);
    setenv("VELLUMCAIRN_NO_BROWSER", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
