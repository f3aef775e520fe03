# Cross build for 64-bit Windows (x86_64) with MinGW-w64; its tests run under 64-bit Wine.
set(VANTELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VANTELO_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
