# Install layout: programs in bin/, the core and the chart library in lib/ (or the platform's
# library folder), plug-ins in lib/morvane/plugins, desktop integration and manual pages in
# share/. The installed programs find their libraries relative to themselves, so an installed
# tree works from any prefix and after being moved.
include(GNUInstallDirs)

set(MORVANE_INSTALL_PLUGINDIR "${CMAKE_INSTALL_LIBDIR}/morvane/plugins"
    CACHE STRING "Folder of the installed plug-ins, relative to the prefix")

# The paths the programs compute from their own folder at run time.
file(RELATIVE_PATH MORVANE_BIN_TO_LIBDIR
     "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
cmake_path(ABSOLUTE_PATH MORVANE_INSTALL_PLUGINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE plugin_dir_full)
file(RELATIVE_PATH MORVANE_BIN_TO_PLUGINDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${plugin_dir_full}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/MorvaneConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/MorvaneConfig.h @ONLY)
target_include_directories(morvane_core PUBLIC
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)

set(morvane_programs morvane-cli)
set(morvane_libraries morvane_core)
if(TARGET morvane)
    list(APPEND morvane_programs morvane)
endif()
if(TARGET curvex)
    list(APPEND morvane_libraries curvex)
endif()

# $ORIGIN-relative only: nothing of the build tree stays in an installed binary.
set_target_properties(${morvane_programs} PROPERTIES
    INSTALL_RPATH "$ORIGIN/${MORVANE_BIN_TO_LIBDIR}")
install(TARGETS ${morvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The unversioned names stay: plug-ins link against libmorvane_core.so, and the viewer opens
# libcurvex.so by that name.
install(TARGETS ${morvane_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY DESTINATION ${MORVANE_INSTALL_PLUGINDIR})

set(resources ${PROJECT_SOURCE_DIR}/resources)
if(TARGET morvane)
    install(FILES ${resources}/morvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${resources}/morvane.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${resources}/morvane-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvane.xml)
    install(FILES ${PROJECT_SOURCE_DIR}/man/morvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/man/morvane-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
