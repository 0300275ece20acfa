# `cpack -G DEB` in the build folder: two Debian packages of what `cmake --install` puts in place,
# under /usr, their dependencies found from the binaries by dpkg-shlibdeps. morvane holds the
# programs, their libraries, the plug-ins and the desktop files; morvane-dev the plug-in kit's
# headers and CMake package (the install component "dev"), for exactly the same morvane.
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "Selvik Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL morvane dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morvane developers <morvane@selvik.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each package's first description line is its summary: no CPACK_PACKAGE_DESCRIPTION_SUMMARY,
# which CPack would put in front of both. Lines are kept under 80 columns as Debian asks.
set(CPACK_DEBIAN_MORVANE_PACKAGE_NAME morvane)
set(CPACK_DEBIAN_MORVANE_PACKAGE_SECTION science)
set(CPACK_DEBIAN_MORVANE_DESCRIPTION "viewer for thermodynamic databases of chemical species
Morvane opens thermodynamic databases in the Chemkin-II and NASA polynomial
layouts and Cantera's YAML files, lists the species and gives heat capacity,
enthalpy and entropy at any temperature. It plots them and the properties of
reactions composed of the species, checks a database for faults, compares two
databases and converts between the formats.
.
morvane-cli does the same jobs from a shell.")
# The menu entry, the file types and the icon reach the desktop through the triggers of
# desktop-file-utils, shared-mime-info and hicolor-icon-theme.
set(CPACK_DEBIAN_MORVANE_PACKAGE_RECOMMENDS
    "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
# The libraries lie in the loader's folder: its cache is rebuilt through libc's trigger, and
# the shlibs file gives a plug-in package built against the kit its dependency on morvane, of
# exactly this version, since a plug-in shares C++ classes with the program.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_MORVANE_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/CPackOptions.cmake)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME morvane-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "morvane (= ${CPACK_DEBIAN_PACKAGE_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "plug-in kit for the Morvane thermodynamic database viewer
The headers of Morvane's species records and loading engine, and a CMake
package: find_package(Morvane) gives the target Morvane::core and the folder
the installed programs scan for plug-ins.
.
A plug-in built with it adds database layouts to the viewer Morvane and to
morvane-cli. It fits the morvane package of exactly the same version.")

# Every package has its copyright and changelog in its own documentation folder. The date is the
# configure time's, or SOURCE_DATE_EPOCH for a build that must give the same bytes again.
string(TIMESTAMP MORVANE_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
morvane_compress(${PROJECT_BINARY_DIR}/debian/changelog changelog changelog)
set(package_docs ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog})
install(FILES ${package_docs} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane COMPONENT morvane)
install(FILES ${package_docs} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane-dev COMPONENT dev)

include(CPack)
