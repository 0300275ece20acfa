# Install layout: programs in bin/, the chart library in the library folder (lib/, or the
# multiarch folder such as lib/x86_64-linux-gnu on Debian) beside the core that kit/ installs,
# plug-ins in LIBDIR/morvane/plugins, desktop integration and compressed manual pages in share/.
# The installed programs find their libraries relative to themselves, so an installed tree
# works from any prefix and after being moved.
include(GNUInstallDirs)

# Where the programs look for installed plug-ins (app/PluginFolders.cpp).
set(MORVANE_INSTALL_PLUGINDIR "${CMAKE_INSTALL_LIBDIR}/morvane/plugins")

# The paths the programs compute from their own folder at run time.
file(RELATIVE_PATH MORVANE_BIN_TO_LIBDIR
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/BuildConfig.h @ONLY)
target_include_directories(morvane_core PUBLIC
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)

set(morvane_programs morvane-cli)
if(TARGET morvane)
    list(APPEND morvane_programs morvane)
endif()

# $ORIGIN-relative only: nothing of the build tree stays in an installed binary.
set_target_properties(${morvane_programs} PROPERTIES
    INSTALL_RPATH "$ORIGIN/${MORVANE_BIN_TO_LIBDIR}")
install(TARGETS ${morvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET curvex)
    # The viewer opens it by its soname; nothing links against it, so no unversioned link.
    install(TARGETS curvex LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
endif()
install(DIRECTORY DESTINATION ${MORVANE_INSTALL_PLUGINDIR})

set(resources ${PROJECT_SOURCE_DIR}/resources)
if(TARGET morvane)
    install(FILES ${resources}/morvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${resources}/morvane.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${resources}/morvane-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvane.xml)
endif()

# Manual pages and the package's changelog are installed compressed, as Debian wants them and
# man reads them; -n leaves the name and the time out, so that the same text gives the same bytes.
find_program(MORVANE_GZIP gzip REQUIRED)
add_custom_target(morvane_compressed ALL)
# Compresses SOURCE into the build folder as NAME.gz; the path of the result goes to RESULT.
function(morvane_compress source name result)
    set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${MORVANE_GZIP} -9nf ${copy}
        DEPENDS ${source} VERBATIM)
    target_sources(morvane_compressed PRIVATE ${copy}.gz)
    set(${result} ${copy}.gz PARENT_SCOPE)
endfunction()

set(pages morvane-cli.1)
if(TARGET morvane)
    list(APPEND pages morvane.1)
endif()
foreach(page IN LISTS pages)
    morvane_compress(${PROJECT_SOURCE_DIR}/man/${page} ${page} compressed)
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
