# Other people's code. scripts/setup provides all of it; none of it is kept in this repository.

set(QUARN_MINIZIP_DIR ${PROJECT_SOURCE_DIR}/build/tools/minizip CACHE PATH "minizip's source")
set(QUARN_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest's source")
if(NOT EXISTS ${QUARN_MINIZIP_DIR}/unzip.c)
    message(FATAL_ERROR "minizip's source is not in ${QUARN_MINIZIP_DIR}: run scripts/setup")
endif()

find_library(QUARN_ZLIB libz.a REQUIRED)
add_library(minizip STATIC ${QUARN_MINIZIP_DIR}/unzip.c ${QUARN_MINIZIP_DIR}/ioapi.c)
target_compile_definitions(minizip PRIVATE NOUNCRYPT)
target_include_directories(minizip SYSTEM PUBLIC ${QUARN_MINIZIP_DIR})
target_link_libraries(minizip PUBLIC ${QUARN_ZLIB})

set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
set(gtest_disable_pthreads ON)
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
add_subdirectory(${QUARN_GOOGLETEST_DIR} googletest EXCLUDE_FROM_ALL)
