# The form of the save key material: the password is 32 lowercase hexadecimal characters and the
# salt 16 hexadecimal digits (8 bytes). Anything else is refused here, at configure time, with a
# message that names the setting but never its value. Included by save_key.cmake; also runs on its
# own for the build's tests:
#   cmake -DPW=... -DSALT=... -P cmake/save_key_check.cmake
function(vellum_check_save_key password salt)
    if(NOT password MATCHES "^[0-9a-f]+$")
        message(FATAL_ERROR "The save password must be 32 lowercase hexadecimal characters (0-9, a-f), "
                            "for example the output of: openssl rand -hex 16")
    endif()
    string(LENGTH "${password}" _length)
    if(NOT _length EQUAL 32)
        message(FATAL_ERROR "The save password has ${_length} characters, not 32 (lowercase hexadecimal)")
    endif()
    if(NOT salt MATCHES "^[0-9A-Fa-f]+$")
        message(FATAL_ERROR "The save salt must be 16 hexadecimal digits (0-9, a-f), "
                            "for example the output of: openssl rand -hex 8")
    endif()
    string(LENGTH "${salt}" _length)
    if(NOT _length EQUAL 16)
        message(FATAL_ERROR "The save salt has ${_length} digits, not 16 (hexadecimal)")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    vellum_check_save_key("${PW}" "${SALT}")
    message(STATUS "save key material has the right form")
endif()
