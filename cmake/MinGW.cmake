# The part of the MinGW-w64 toolchain files shared by both targets; DZ_MINGW_TRIPLET names the
# target. The "-posix" compilers are the ones with std::thread and std::mutex.
set(CMAKE_C_COMPILER ${DZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DZ_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${DZ_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A station installs the DLLs alone: the C and C++ runtimes and winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
