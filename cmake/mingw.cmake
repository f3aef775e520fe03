# Cross build for Windows with MinGW-w64 (posix thread model: GoogleTest needs std::thread), included by
# the toolchain file of each architecture after it has set VANTELO_MINGW_TRIPLE (e.g. i686-w64-mingw32),
# CMAKE_SYSTEM_PROCESSOR and VANTELO_WINEARCH (win32 or win64, the Wine prefix of the build's tests,
# which tools/wine/run-exe reads from the cache).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VANTELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTELO_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VANTELO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(VANTELO_WINEARCH ${VANTELO_WINEARCH} CACHE INTERNAL "Wine prefix architecture of this build's tests")
# Test executables run under Wine, in a prefix that belongs to this build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/run-exe)
