# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread works). The libraries come from the prefix scripts/windows-deps
# fills: HZ_WIN_PREFIX, else the environment variable of that name.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HZ_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${HZ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HZ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HZ_MINGW}-windres)

if(NOT HZ_WIN_PREFIX)
  set(HZ_WIN_PREFIX "$ENV{HZ_WIN_PREFIX}")
endif()
if(NOT HZ_WIN_PREFIX)
  message(FATAL_ERROR "HZ_WIN_PREFIX: the folder scripts/windows-deps installed the libraries into")
endif()
set(HZ_WIN_PREFIX "${HZ_WIN_PREFIX}" CACHE PATH "Windows libraries")
# Compiler checks run this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HZ_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HZ_MINGW} ${HZ_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must see only the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${HZ_WIN_PREFIX}/lib/pkgconfig:${HZ_WIN_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
