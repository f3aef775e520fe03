# Cross build for 32-bit Windows with MinGW-w64; its tests run under 32-bit Wine.
set(VANTELO_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VANTELO_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
