# The build refuses save key material of the wrong form, with a message that says what is wanted.
# Each case runs the same check the configure step runs; the values are made up for the tests.
set(_check ${CMAKE_CURRENT_LIST_DIR}/save_key_check.cmake)
set(_good_pw 0123456789abcdef0123456789abcdef)
set(_good_salt 00112233445566ff)
# name | password | salt | what the output must say
set(_cases
    "AcceptsLowercaseHexAndEitherCaseSalt|${_good_pw}|00112233445566FF|right form"
    "RefusesUppercaseInThePassword|0123456789ABCDEF0123456789abcdef|${_good_salt}|password must be 32 lowercase hexadecimal"
    "RefusesAPasswordThatIsNotHex|correct-horse-battery-staple-xyz|${_good_salt}|password must be 32 lowercase hexadecimal"
    "RefusesAShortPassword|0123456789abcdef|${_good_salt}|password has 16 characters, not 32"
    "RefusesALongPassword|${_good_pw}0|${_good_salt}|password has 33 characters, not 32"
    "RefusesAnEmptyPassword||${_good_salt}|password must be 32 lowercase hexadecimal"
    "RefusesASaltThatIsNotHex|${_good_pw}|00112233445566zz|salt must be 16 hexadecimal digits"
    "RefusesAShortSalt|${_good_pw}|001122334455667|salt has 15 digits, not 16"
    "RefusesALongSalt|${_good_pw}|00112233445566778|salt has 17 digits, not 16")
foreach(_case IN LISTS _cases)
    string(REPLACE "|" ";" _fields "${_case}")
    list(GET _fields 0 _name)
    list(GET _fields 1 _pw)
    list(GET _fields 2 _salt)
    list(GET _fields 3 _expect)
    add_test(NAME save_key.${_name} COMMAND ${CMAKE_COMMAND} "-DPW=${_pw}" "-DSALT=${_salt}" -P ${_check})
    set_tests_properties(save_key.${_name} PROPERTIES PASS_REGULAR_EXPRESSION "${_expect}")
endforeach()
unset(_cases)
