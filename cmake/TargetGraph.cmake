# What tools/layering reads from a configured build dir:
# - the CMake file API's code model (each target's sources and the include directories its
#   compiler gets), asked for by the query file written here; CMake reads queries when a run
#   starts, so the Makefile writes the same file before it configures a fresh build dir;
# - target_graph.txt: every target's type, folder and direct links, as given to
#   target_link_libraries (the code model lists only the whole link closure and leaves out
#   interface libraries). One record a line, fields split by tabs:
#     target <name> <type> <source dir>
#     link <name> <linked item>

set(ENGINE2D_TARGET_GRAPH_QUERY "${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-layering/codemodel-v2")
if(NOT EXISTS "${ENGINE2D_TARGET_GRAPH_QUERY}")
    file(WRITE "${ENGINE2D_TARGET_GRAPH_QUERY}" "")
    message(STATUS "The layering tests read the code model from the next CMake run of this "
                   "build dir on: run `cmake ${CMAKE_BINARY_DIR}` once before they run")
endif()

function(_engine2d_collect_targets directory out)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _engine2d_collect_targets("${subdirectory}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Runs when the top-level CMakeLists.txt has been read, so every target and link exists.
function(_engine2d_write_target_graph)
    _engine2d_collect_targets("${CMAKE_SOURCE_DIR}" targets)
    set(records "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(folder ${target} SOURCE_DIR)
        string(APPEND records "target\t${target}\t${type}\t${folder}\n")
        set(items "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${target} ${property})
            if(linked)
                list(APPEND items ${linked})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES items)
        foreach(item IN LISTS items)
            string(APPEND records "link\t${target}\t${item}\n")
        endforeach()
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/layering/target_graph.txt" "${records}")
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _engine2d_write_target_graph)
