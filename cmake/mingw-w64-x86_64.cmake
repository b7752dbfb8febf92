# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads),
# tests run under Wine. Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GASCOMP_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GASCOMP_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GASCOMP_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GASCOMP_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GASCOMP_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program, the test programs included, is linked statically, so it
# needs no DLL beyond those every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
