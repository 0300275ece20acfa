#!/usr/bin/env bash
# Builds the Debian packages from build/ (after scripts/build.sh), checks their layout and runs
# lintian on them; fails on a lintian error. The packages stay in build/packages/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build out=build/packages
[ -f "$build/CPackConfig.cmake" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
command -v lintian >/dev/null || { echo "lintian is missing: scripts/setup-deps.sh" >&2; exit 1; }
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
curvex=$(readelf -d "$build/curvex/libcurvex.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
rm -rf "$out"
bash tests/install/DebianPackagesTest.sh cpack "$build" "$libdir" "$version" "$curvex" "$out"
# Informational tags too; only errors fail.
lintian --display-info --pedantic --fail-on error "$out"/*.deb
