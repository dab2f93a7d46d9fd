# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# thread model, which Qt and std::thread need). Programs built with it run
# here under Wine, which CTest uses to run the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(divet_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${divet_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${divet_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${divet_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${divet_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(DIVET_WINE wine)
if(DIVET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DIVET_WINE})
endif()
