# Each source folder states which folders of the project it may include from; a build step
# checks every #include "folder/..." against that, so that a wrong include breaks the build
# instead of holding by convention. Qt, in turn, is only reachable from the targets that link it.

set(MORVANE_SOURCE_FOLDERS species engine app cli plots ui curvex)

# morvane_layer(MAY_INCLUDE folder... [HEADERS folder/file.h...]): for the current folder.
function(morvane_layer)
    cmake_parse_arguments(LAYER "" "" "MAY_INCLUDE;HEADERS" ${ARGN})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    string(REPLACE ";" "," allowed "${LAYER_MAY_INCLUDE};${LAYER_HEADERS}")
    set_property(GLOBAL APPEND PROPERTY MORVANE_LAYERS "${folder}=${allowed}")
endfunction()

function(morvane_check_layers)
    get_property(layers GLOBAL PROPERTY MORVANE_LAYERS)
    set(sources)
    set(arguments)
    foreach(layer IN LISTS layers)
        list(APPEND arguments "${layer}")
        string(REGEX REPLACE "=.*" "" folder "${layer}")
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    string(REPLACE ";" "|" arguments "${arguments}")
    string(REPLACE ";" "|" folders "${MORVANE_SOURCE_FOLDERS}")
    set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DLAYERS=${arguments}"
                "-DFOLDERS=${folders}" -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes of every folder against its layer"
        VERBATIM)
    add_custom_target(layer_check ALL DEPENDS ${stamp})
endfunction()
