# Builds that hunt faults, each in its own build folder (see ./vellum sanitize and ./vellum fuzz).
#
# VELLUM_SANITIZE: sanitizers for every target, as -fsanitize takes them ("address,undefined" or
# "thread"). A report of undefined behaviour stops the program, so it fails the test that caused it.
# VELLUM_FUZZ: clang only; every target is instrumented for libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, and each tests/fuzz/NAME.cpp becomes the target fuzz_NAME.
set(VELLUM_SANITIZE "" CACHE STRING "Sanitizers for the whole build: address,undefined or thread")
option(VELLUM_FUZZ "Build the fuzz targets of tests/fuzz with clang and libFuzzer" OFF)

if(VELLUM_SANITIZE AND VELLUM_FUZZ)
    message(FATAL_ERROR "VELLUM_SANITIZE and VELLUM_FUZZ are separate builds: use one build folder for each")
endif()
if(VELLUM_SANITIZE)
    if(NOT VELLUM_SANITIZE MATCHES "^(address|undefined|thread|leak)(,(address|undefined|thread|leak))*$")
        message(FATAL_ERROR "VELLUM_SANITIZE takes address, undefined, thread or leak, comma-separated, not '${VELLUM_SANITIZE}'")
    endif()
    add_compile_options(-fsanitize=${VELLUM_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELLUM_SANITIZE})
    if(VELLUM_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
    # GCC's flow analysis changes under the sanitizers' instrumentation and then reports values as
    # maybe uninitialised that the plain build (and the sanitizers at run time) find initialised.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
if(VELLUM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELLUM_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Called once the libraries exist.
# Without VELLUM_FUZZ each target is built with a plain main that replays its seeds, as the test
# fuzz.NAME.SeedsReplay.
function(vellum_add_fuzz_targets)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
    if(NOT VELLUM_FUZZ)
        foreach(source ${sources})
            get_filename_component(name ${source} NAME_WE)
            add_executable(fuzz_replay_${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay/replay_main.cpp)
            target_link_libraries(fuzz_replay_${name} PRIVATE vellum_game)
            add_test(NAME fuzz.${name}.SeedsReplay
                     COMMAND fuzz_replay_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
        endforeach()
        return()
    endif()
    set(targets)
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        add_executable(fuzz_${name} ${source})
        target_link_libraries(fuzz_${name} PRIVATE vellum_game)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        list(APPEND targets fuzz_${name})
    endforeach()
    add_custom_target(fuzz_targets)
    add_dependencies(fuzz_targets ${targets})
endfunction()
