# `cpack -G DEB` in the build folder: a Debian package of everything `cmake --install` puts in
# place, under /usr, its dependencies found from the binaries by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "Selvik Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for thermodynamic databases of chemical species")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane opens thermodynamic databases in the Chemkin-II and NASA polynomial layouts, \
lists the species, gives heat capacity, enthalpy and entropy at any temperature, plots them \
and the properties of reactions, compares and converts databases. morvane-cli does the same \
jobs from a shell.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morvane developers <morvane@selvik.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu entry, the file types and the icon reach the desktop through the triggers of
# desktop-file-utils, shared-mime-info and hicolor-icon-theme.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)
