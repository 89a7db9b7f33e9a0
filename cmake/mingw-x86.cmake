set(QUARN_ARCH x86)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# SSE2 rounds as x86-64 does; the x87 unit would draw some progress circles a pixel smaller.
# Windows callers align the stack to 4 bytes only, where GCC would count on 16.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
