# The save key material (password text and 8-byte salt) is a build setting, never part of the source.
# Give VELLUM_SAVE_PASSWORD (32 lowercase hex characters) and VELLUM_SAVE_SALT (16 hex digits), or a
# file of two lines (password, salt);
# ./vellum generates that file once when neither is given. The values land in a generated source inside
# the build folder only, and are never printed.
set(VELLUM_SAVE_PASSWORD "" CACHE STRING "Password of the save cipher, 32 lowercase hex characters")
set(VELLUM_SAVE_SALT "" CACHE STRING "Salt of the save cipher, 16 hex digits")
set(VELLUM_SAVE_KEY_FILE "${CMAKE_BINARY_DIR}/save-key.txt" CACHE FILEPATH "File with the password and salt lines")
mark_as_advanced(VELLUM_SAVE_PASSWORD VELLUM_SAVE_SALT)

set(_pw "${VELLUM_SAVE_PASSWORD}")
set(_salt "${VELLUM_SAVE_SALT}")
if(_pw STREQUAL "" OR _salt STREQUAL "")
    if(NOT EXISTS "${VELLUM_SAVE_KEY_FILE}")
        message(FATAL_ERROR "No save key material: set VELLUM_SAVE_PASSWORD and VELLUM_SAVE_SALT, or build through ./vellum")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VELLUM_SAVE_KEY_FILE}")
    file(STRINGS "${VELLUM_SAVE_KEY_FILE}" _lines)
    list(LENGTH _lines _n)
    if(_n LESS 2)
        message(FATAL_ERROR "Save key file ${VELLUM_SAVE_KEY_FILE} must hold two lines: password, then salt")
    endif()
    list(GET _lines 0 _pw)
    list(GET _lines 1 _salt)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/save_key_check.cmake)
vellum_check_save_key("${_pw}" "${_salt}")

set(VELLUM_GEN_DIR "${CMAKE_BINARY_DIR}/generated")
file(CONFIGURE OUTPUT "${VELLUM_GEN_DIR}/save_key_material.cpp" CONTENT
"// Generated at configure time from the build's save key setting. Not part of the source tree.
#include <string_view>
namespace vellum_build {
extern const std::string_view kSavePassword;
extern const std::string_view kSaveSaltHex;
const std::string_view kSavePassword = \"${_pw}\";
const std::string_view kSaveSaltHex = \"${_salt}\";
}
" @ONLY)
unset(_pw)
unset(_salt)
add_library(vellum_save_key STATIC "${VELLUM_GEN_DIR}/save_key_material.cpp")
