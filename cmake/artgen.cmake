# The art and sound generator, built and run by the build: it writes every picture and clip the game
# loads by resource path into ${CMAKE_BINARY_DIR}/assets/. Nothing binary is committed.
find_package(ZLIB REQUIRED)

add_executable(vellum_artgen
    ${CMAKE_SOURCE_DIR}/tools/artgen/main.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/canvas.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/encoders.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/catalog.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/art_items.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/art_ui.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/art_world.cpp
    ${CMAKE_SOURCE_DIR}/tools/artgen/sounds.cpp)
target_include_directories(vellum_artgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vellum_artgen PRIVATE ZLIB::ZLIB)

set(VELLUM_ART_STAMP ${CMAKE_BINARY_DIR}/assets/artgen.stamp)
# Item and card pictures follow the rows, so a table change redraws them.
add_custom_command(
    OUTPUT ${VELLUM_ART_STAMP}
    COMMAND vellum_artgen ${CMAKE_SOURCE_DIR}/assets/tables ${CMAKE_BINARY_DIR}/assets
    COMMAND ${CMAKE_COMMAND} -E touch ${VELLUM_ART_STAMP}
    DEPENDS vellum_artgen ${CMAKE_SOURCE_DIR}/assets/tables/item.csv ${CMAKE_SOURCE_DIR}/assets/tables/card.csv
    COMMENT "Drawing the game's pictures and sounds"
    VERBATIM)
add_custom_target(vellum_art ALL DEPENDS ${VELLUM_ART_STAMP})

# The game and the tests are declared after this file is included; hook them up once they exist.
function(vellum_art_dependencies)
    foreach(target vellumcairn vellum_tests)
        if(TARGET ${target})
            add_dependencies(${target} vellum_art)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vellum_art_dependencies)
