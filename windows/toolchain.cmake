# Cross-compiling for 64-bit Windows on Debian with MinGW-w64 (POSIX threads, for
# std::thread): the compilers, the resource compiler, where the Windows libraries are
# (MinGW's own and those windows/build compiled into build/windows-deps), and pkg-config
# reading only those, for static linking. ZUZAZ_WINDOWS_DEPS in the environment names
# another folder of libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zuzaz_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zuzaz_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zuzaz_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${zuzaz_triple}-windres)

if(DEFINED ENV{ZUZAZ_WINDOWS_DEPS})
  set(zuzaz_windows_deps $ENV{ZUZAZ_WINDOWS_DEPS})
else()
  get_filename_component(zuzaz_windows_deps ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps ABSOLUTE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${zuzaz_triple} ${zuzaz_windows_deps})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable with everything in it: the C and C++ runtimes and the threads library
# linked in, so that it needs only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(ENV{PKG_CONFIG_LIBDIR} "${zuzaz_windows_deps}/lib/pkgconfig:/usr/${zuzaz_triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/pkg-config)
