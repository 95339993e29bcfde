# The first hour of play by scripted players (tests/balance): an hour of frames per game, so they
# are a program of their own under the CTest label `balance`, run by `./vellum balance` and left out
# of `./vellum test` and the sanitizer runs.
add_executable(vellum_balance_tests ${CMAKE_SOURCE_DIR}/tests/balance/first_hour_test.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/scripted_player.cpp ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
target_link_libraries(vellum_balance_tests PRIVATE vellum_game GTest::gtest)
target_compile_definitions(vellum_balance_tests PRIVATE VELLUM_TEST_DATA_DIR="${CMAKE_BINARY_DIR}/test-data")
gtest_discover_tests(vellum_balance_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS balance TIMEOUT 1800)
