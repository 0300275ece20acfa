# Install layout: programs in bin/, the chart library in lib/ (or the platform's library
# folder, beside the core that kit/ installs), plug-ins in lib/morvane/plugins, desktop
# integration and manual pages in share/. The installed programs find their libraries relative
# to themselves, so an installed tree works from any prefix and after being moved.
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
    # With its unversioned name: the viewer opens libcurvex.so.
    install(TARGETS curvex LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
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
