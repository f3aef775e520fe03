# vantelo_add_gtest(NAME SOURCES src... [LIBS lib...] [FIXTURES fixture...] [ENVIRONMENT VAR=value...]
#                   [WINDOW_RUN option...])
#
# One GoogleTest executable is one ctest test. Under the cross build it runs through the Wine wrapper
# and joins the fixture that starts the build's Wine server and stops it after the last test. With
# WINDOW_RUN (which may be given without options) its test is a window-test run instead, as
# vantelo_add_window_run adds it with those options.
set(VANTELO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")

function(vantelo_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;FIXTURES;ENVIRONMENT;WINDOW_RUN" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(DEFINED T_WINDOW_RUN OR "WINDOW_RUN" IN_LIST T_KEYWORDS_MISSING_VALUES)
    vantelo_add_window_run(${name} ${name} ${T_WINDOW_RUN})
    set(fixtures app_window_prefixes ${T_FIXTURES})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set(fixtures ${T_FIXTURES})
    if(WIN32)
      list(APPEND fixtures wine)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  endif()
  if(fixtures)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()

# vantelo_add_window_run(NAME TARGET [PROGRAM path] [OWN_FOLDER] [SERVER] [SIMULATOR dir] [TEMPLATE locale]
#                        [DPI n] [SCREEN WxH] [BARE_DISPLAY] [ARGS argument...])
#
# A test NAME that runs the test program TARGET (or the copy of it at PROGRAM) under Wine with
# --gtest_color=no and ARGS, through tests/app/window-run: on an X display and in a Wine prefix of its
# own, so that window tests run side by side. The prefix is a clone of the one made under TEMPLATE's
# locale (C, the default, or zh_CN; tests/app/window-prefixes, the fixture app_window_prefixes) with
# the screen at DPI and of SCREEN pixels (1280x1024 unless given); OWN_FOLDER runs a copy of the
# program in the run's folder (build/<preset>/tests/window-runs/NAME), where SERVER starts the map-data fixture server and SIMULATOR
# the map-data simulator (with the creature file in the folder dir). BARE_DISPLAY leaves out the
# stand-in for a window manager (tests/app/wm-state). Runs on a display given by VANTELO_TEST_DISPLAY
# share it, and take turns.
function(vantelo_add_window_run name target)
  cmake_parse_arguments(R "OWN_FOLDER;SERVER;BARE_DISPLAY" "PROGRAM;SIMULATOR;TEMPLATE;DPI;SCREEN" "ARGS" ${ARGN})
  if(NOT R_PROGRAM)
    set(R_PROGRAM $<TARGET_FILE:${target}>)
  endif()
  if(NOT R_TEMPLATE)
    set(R_TEMPLATE C)
  endif()
  set(options --build ${CMAKE_BINARY_DIR} --template ${CMAKE_BINARY_DIR}/tests/window-prefixes/${R_TEMPLATE})
  if(R_OWN_FOLDER)
    list(APPEND options --own-folder)
  endif()
  if(R_SERVER)
    list(APPEND options --server)
  endif()
  if(R_SIMULATOR)
    list(APPEND options --simulator ${R_SIMULATOR})
  endif()
  if(R_DPI)
    list(APPEND options --dpi ${R_DPI})
  endif()
  if(R_SCREEN)
    list(APPEND options --screen ${R_SCREEN})
  endif()
  if(R_BARE_DISPLAY)
    list(APPEND options --bare-display)
  endif()
  if(VANTELO_TEST_DISPLAY)
    list(APPEND options --display ${VANTELO_TEST_DISPLAY})
  endif()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/app/window-run ${options} ${CMAKE_BINARY_DIR}/tests/window-runs/${name}
      ${R_PROGRAM} --gtest_color=no ${R_ARGS})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED app_window_prefixes TIMEOUT 900)
  if(VANTELO_TEST_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK vantelo_test_display)
  endif()
endfunction()
