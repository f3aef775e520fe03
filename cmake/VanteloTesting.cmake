# vantelo_add_gtest(NAME SOURCES src... [LIBS lib...] [FIXTURES fixture...] [ENVIRONMENT VAR=value...])
#
# One GoogleTest executable is one ctest test. Under the cross build it runs through the Wine wrapper
# and joins the fixture that starts the build's Wine server and stops it after the last test.
set(VANTELO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")

function(vantelo_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;FIXTURES;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set(fixtures ${T_FIXTURES})
  if(WIN32)
    list(APPEND fixtures wine)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  if(fixtures)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()
