find_program(QUARN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUARN_ICOTOOL icotool REQUIRED)

set(QUARN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist/${QUARN_ARCH})

# quarn_add_icon(<list> <name> <size>...): renders icons/<name>.svg to <name>.ico in the build folder and
# appends that file to <list>.
function(quarn_add_icon list name)
    set(svg ${CMAKE_CURRENT_SOURCE_DIR}/icons/${name}.svg)
    foreach(size IN LISTS ARGN)
        list(APPEND render COMMAND ${QUARN_RSVG_CONVERT} -w ${size} -h ${size} -o ${name}-${size}.png ${svg})
        # The largest image stays a PNG; as a bitmap it would take 264 KiB.
        if(size EQUAL 256)
            list(APPEND images --raw=${name}-${size}.png)
        else()
            list(APPEND images ${name}-${size}.png)
        endif()
    endforeach()
    add_custom_command(OUTPUT ${name}.ico ${render}
        COMMAND ${QUARN_ICOTOOL} --create --bit-depth=32 --output=${name}.ico ${images}
        DEPENDS ${svg} VERBATIM)
    set(${list} ${${list}} ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico PARENT_SCOPE)
endfunction()

# quarn_add_shell_extension(<name> SOURCES <file>... RESOURCES <generated file>...): a shipped DLL. Its
# resource script is <name>.rc.
function(quarn_add_shell_extension name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;RESOURCES")
    set(base ${PROJECT_SOURCE_DIR}/src/shellext/base)

    add_library(${name} MODULE ${arg_SOURCES} ${name}.rc ${base}/Exports.cpp ${base}/Exports.def
        ${base}/UnwindTables.cpp)
    set_source_files_properties(${name}.rc PROPERTIES
        OBJECT_DEPENDS "${arg_RESOURCES};${base}/Version.rc;${PROJECT_BINARY_DIR}/src/core/Product.h"
        INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUARN_DIST_DIR})
    target_link_libraries(${name} PRIVATE quarn_base)

    # The stdcall fix-up maps the plain export names onto x86's decorated symbols.
    target_link_options(${name} PRIVATE -s LINKER:--dynamicbase,--nxcompat,--no-insert-timestamp
        $<IF:$<STREQUAL:${QUARN_ARCH},x64>,LINKER:--high-entropy-va,LINKER:--enable-stdcall-fixup>)
endfunction()
