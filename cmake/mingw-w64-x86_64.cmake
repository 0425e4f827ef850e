# Cross-compiling for 64-bit Windows with MinGW-w64 (the posix thread model,
# so that std::thread and friends work), on Debian: g++-mingw-w64-x86-64-posix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quillet_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quillet_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quillet_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${quillet_mingw_prefix}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${quillet_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One self-contained .exe: no MinGW runtime DLLs to carry beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
