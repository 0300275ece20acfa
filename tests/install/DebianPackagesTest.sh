#!/usr/bin/env bash
# Builds the Debian packages of the build folder with cpack and checks their layout: the
# libraries in the multiarch folder, a copyright file and a changelog in each package, the
# manual pages compressed, the plug-in kit in morvane-dev alone, which depends on exactly this
# morvane.
# Arguments: CPACK BUILD_DIR LIBDIR VERSION CURVEX_FILE_NAME [OUT_DIR]
# With OUT_DIR the packages stay there (scripts/check-packages.sh runs lintian on them).
set -euo pipefail
cpack=$1 build=$2 libdir=$3 version=$4 curvex=$5 out=${6:-}

for tool in dpkg-deb dpkg-shlibdeps file gzip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; status=1; }
status=0

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/out
log=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1) ||
    { echo "$log"; echo "FAIL: cpack failed"; exit 1; }
rm -rf "$out/_CPack_Packages"

arch=$(dpkg --print-architecture)
main=$out/morvane_${version}_$arch.deb dev=$out/morvane-dev_${version}_$arch.deb
for deb in "$main" "$dev"; do [ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }; done
# Every entry, and the files and links alone.
contents() { dpkg-deb --fsys-tarfile "$1" | tar -t | sed 's|^\./||; s|/$||' | sort; }
files() { dpkg-deb --fsys-tarfile "$1" | tar -tv | awk '$1 !~ /^d/ { print $6 }' | sort; }
contents "$main" >"$work/main.txt"
contents "$dev" >"$work/dev.txt"
has() { grep -qx "$2" "$work/$1.txt" || fail "$1 lacks $2"; }
lacks() { ! grep -q "$2" "$work/$1.txt" || fail "$1 holds $(grep "$2" "$work/$1.txt" | head -1)"; }

# The programs, their libraries by soname and the plug-ins in morvane, in the multiarch folder.
for path in usr/bin/morvane usr/bin/morvane-cli "usr/$libdir/libmorvane_core.so.$version" \
            usr/share/applications/morvane.desktop \
            usr/share/mime/packages/morvane.xml usr/share/man/man1/morvane.1.gz \
            usr/share/man/man1/morvane-cli.1.gz usr/share/doc/morvane/copyright \
            usr/share/doc/morvane/changelog.gz "usr/$libdir/morvane/plugins"; do
    has main "$path"
done
[ "$curvex" = none ] || has main "usr/$libdir/$curvex"
grep -q "^usr/$libdir/libmorvane_core.so.[0-9]*$" "$work/main.txt" ||
    fail "morvane lacks the core library's soname link"
# Nothing of the kit, no library outside the multiarch folder, no unversioned library name.
lacks main '^usr/include'
lacks main '/cmake/'
lacks main "^usr/lib/[^/]*\.so"
lacks main "^usr/$libdir/lib[^/]*\.so$"
# The kit: headers, CMake package, the core's unversioned link; no program, no library file.
for path in usr/include/morvane/species/Specie.h usr/include/morvane/engine/PluginExports.h \
            "usr/$libdir/cmake/Morvane/MorvaneConfig.cmake" "usr/$libdir/libmorvane_core.so" \
            usr/share/doc/morvane-dev/copyright usr/share/doc/morvane-dev/changelog.gz; do
    has dev "$path"
done
lacks dev '^usr/bin'
lacks dev '\.so\.'
both=$(comm -12 <(files "$main") <(files "$dev"))
[ -z "$both" ] || fail "in both packages: $both"

[ "$(dpkg-deb -f "$dev" Depends)" = "morvane (= $version)" ] ||
    fail "morvane-dev depends on: $(dpkg-deb -f "$dev" Depends)"
[ "$(dpkg-deb -f "$main" Package)" = morvane ] || fail "package name of $main"
# The loader's cache is rebuilt through libc's trigger; shlibs name the libraries' package.
dpkg-deb -e "$main" "$work/control"
grep -qx 'activate-noawait ldconfig' "$work/control/triggers" || fail "no ldconfig trigger"
grep -q "^libmorvane_core [0-9]* morvane (= $version)$" "$work/control/shlibs" ||
    fail "shlibs: $(cat "$work/control/shlibs")"

# Documentation: a machine-readable copyright file, a changelog of this version, and manual
# pages compressed by gzip -9n (no name, no time, the strongest level).
dpkg-deb -x "$main" "$work/root"
head -1 "$work/root/usr/share/doc/morvane/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
gzip -dc "$work/root/usr/share/doc/morvane/changelog.gz" | head -1 |
    grep -q "^morvane ($version) " || fail "the changelog does not start with $version"
for page in "$work"/root/usr/share/man/man1/*; do
    [ "$(head -c 9 "$page" | od -An -tx1 | tr -d ' \n')" = 1f8b08000000000002 ] ||
        fail "not compressed by gzip -9n: $page"
done
[ $status -ne 0 ] || echo "morvane and morvane-dev $version are laid out as Debian wants"
exit $status
