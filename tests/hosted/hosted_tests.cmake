# The hosted online services against a real PostgreSQL server. One throwaway server serves every
# test of vellum_hosted_tests (a CTest fixture starts it and stops it, also when a test fails); each
# test lays out a database of its own on it, so the tests run in parallel.
file(GLOB VELLUM_HOSTED_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/hosted/*.cpp)
add_executable(vellum_hosted_tests ${VELLUM_HOSTED_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
target_link_libraries(vellum_hosted_tests PRIVATE vellum_game GTest::gtest GTest::gmock)
target_compile_definitions(vellum_hosted_tests PRIVATE VELLUM_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
                           VELLUM_TEST_DATA_DIR="${CMAKE_BINARY_DIR}/test-data"
                           VELLUM_PG_SERVER_SCRIPT="${CMAKE_SOURCE_DIR}/tests/hosted/pg_server.sh")

set(VELLUM_PG_DIR ${CMAKE_BINARY_DIR}/test-output/pg-server)
add_test(NAME hosted.server.Start COMMAND sh ${CMAKE_SOURCE_DIR}/tests/hosted/pg_server.sh start ${VELLUM_PG_DIR})
add_test(NAME hosted.server.Stop COMMAND sh ${CMAKE_SOURCE_DIR}/tests/hosted/pg_server.sh stop ${VELLUM_PG_DIR})
set_tests_properties(hosted.server.Start PROPERTIES FIXTURES_SETUP postgres LABELS hosted)
set_tests_properties(hosted.server.Stop PROPERTIES FIXTURES_CLEANUP postgres LABELS hosted)
# ThreadSanitizer runs these by their label (./vellum sanitize thread), AddressSanitizer with the rest.
gtest_discover_tests(vellum_hosted_tests DISCOVERY_MODE PRE_TEST
                     PROPERTIES FIXTURES_REQUIRED postgres LABELS hosted ENVIRONMENT "VELLUM_PG_DIR=${VELLUM_PG_DIR}")

# Two headless games on one server: two accounts.
add_test(NAME hosted.TwoHeadlessGamesMakeTwoAccounts
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/hosted/two_devices_run.sh $<TARGET_FILE:vellumcairn>
                 ${CMAKE_BINARY_DIR}/test-output/two-devices-run)
set_tests_properties(hosted.TwoHeadlessGamesMakeTwoAccounts PROPERTIES FIXTURES_REQUIRED postgres LABELS hosted
                     ENVIRONMENT "VELLUM_PG_DIR=${VELLUM_PG_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;VELLUMCAIRN_NO_BROWSER=1")
