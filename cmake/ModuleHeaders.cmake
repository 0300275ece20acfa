# Each module is a target, and its headers are reachable only through it: a module's folder is
# linked (symbolically) into a folder of the build tree that holds nothing else, and only that
# folder goes on the include path of the module and of the targets that link it. An include of a
# module that is not linked is not found, so the link graph is the layering; the source tree
# itself is on no include path.

# morvane_headers(TARGET FOLDER [HEADERS header...]): FOLDER's headers as "FOLDER/Name.h" for
# TARGET and those that link it. With HEADERS, only those files of FOLDER: modules that share a
# folder each show their own.
function(morvane_headers target folder)
    cmake_parse_arguments(MODULE "" "" "HEADERS" ${ARGN})
    set(root ${PROJECT_BINARY_DIR}/module-headers/${target})
    # Made anew at every configure, so that a header taken off the list is gone from it.
    file(REMOVE_RECURSE ${root})
    if(MODULE_HEADERS)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header IN LISTS MODULE_HEADERS)
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header}
                 SYMBOLIC)
        endforeach()
    else()
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
    else()
        target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
    endif()
endfunction()
