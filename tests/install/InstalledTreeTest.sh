#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installed tree to another folder, and
# runs the programs from there with nothing pointing into the build tree: no environment, and
# only $ORIGIN-relative run paths in the binaries.
# Arguments: CMAKE BUILD_DIR BINDIR LIBDIR PLUGINDIR VERSION DEMO_DATABASE CURVEX_FILE_NAME
set -euo pipefail
cmake=$1 build=$2 bindir=$3 libdir=$4 plugindir=$5 version=$6 demo=$7 curvex=$8

for tool in readelf ldd; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/stage" >/dev/null
mv "$work/stage" "$work/moved"
prefix=$work/moved
mkdir -p "$work/home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"

viewer=no
[ -e "$prefix/$bindir/morvane" ] && viewer=yes
expected=("$bindir/morvane-cli" "$libdir/libmorvane_core.so" "$plugindir"
          share/man/man1/morvane-cli.1.gz share/doc/morvane/copyright
          share/doc/morvane/changelog.gz share/doc/morvane-dev/copyright
          "$libdir/cmake/Morvane/MorvaneConfig.cmake" include/morvane/species/Specie.h)
if [ $viewer = yes ]; then
    expected+=("$libdir/$curvex" share/applications/morvane.desktop
               share/icons/hicolor/scalable/apps/morvane.svg share/mime/packages/morvane.xml
               share/man/man1/morvane.1.gz)
fi
for path in "${expected[@]}"; do
    [ -e "$prefix/$path" ] || fail "not installed: $path"
done
# The manual pages are compressed as Debian wants them (gzip -9n): no name, no time, the
# strongest level; and man reads them.
for page in "$prefix"/share/man/man1/*; do
    case $page in *.gz) ;; *) fail "not compressed: $page" ;; esac
    # Magic, deflate, no flags, time 0, "slowest" level.
    [ "$(head -c 9 "$page" | od -An -tx1 | tr -d ' \n')" = 1f8b08000000000002 ] ||
        fail "not compressed by gzip -9n: $page"
done
if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/morvane-cli.1.gz" |
        grep -q '^NAME' || fail "man cannot read the installed morvane-cli.1.gz"
fi

# Run paths: the programs look in their own ../LIBDIR, the libraries nowhere of their own.
relative_lib=$(realpath -m --relative-to="/$bindir" "/$libdir")
while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q $'\x7fELF' || continue
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    case "$file" in
    "$prefix/$bindir"/*)
        [ "$paths" = "\$ORIGIN/$relative_lib" ] || fail "run path of $file: '$paths'" ;;
    *)
        [ -z "$paths" ] || fail "run path of $file: '$paths'" ;;
    esac
done < <(find "$prefix" -type f -print0)

# A clean environment: HOME, the user folders and the single-instance socket in the test's
# folder, so that nothing of the user's session or of the build is seen. Only the options of a
# sanitizer build pass through, for the programs to run as the rest of its tests do.
sanitizer_options=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!name+set}" ] && sanitizer_options+=("$name=${!name}")
done
run() {
    env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
        LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "${sanitizer_options[@]}" "$@"
}

core=$(run ldd "$prefix/$bindir/morvane-cli" | sed -n 's/^\s*libmorvane_core\.so[^ ]* => \(.*\) (.*/\1/p')
[ -n "$core" ] && [ "$(realpath "$core")" = "$(realpath "$prefix/$libdir/libmorvane_core.so")" ] ||
    fail "the installed morvane-cli does not use the installed core library: '$core'"

out=$(run "$prefix/$bindir/morvane-cli" --version)
[ "$out" = "morvane-cli $version" ] || fail "morvane-cli --version said '$out'"
out=$(run "$prefix/$bindir/morvane-cli" info "$demo") || fail "morvane-cli info failed: $out"
grep -q '^Loaded as: text$' <<<"$out" || fail "morvane-cli info said: $out"
grep -q '^Species: [1-9]' <<<"$out" || fail "morvane-cli info said: $out"
# The installed plug-in folder is scanned, and the plug-ins installed there load.
out=$(run "$prefix/$bindir/morvane-cli" plugins) || fail "morvane-cli plugins failed: $out"
grep -qx "  $prefix/$plugindir" <<<"$out" || fail "installed plug-in folder not scanned: $out"
for plugin in "$prefix/$plugindir"/*.so; do
    [ -e "$plugin" ] || continue
    grep -q "	$plugin\$" <<<"$out" || fail "installed plug-in $plugin not loaded: $out"
done

if [ $viewer = yes ]; then
    out=$(run "$prefix/$bindir/morvane" --version)
    [ "$out" = "Morvane $version" ] || fail "morvane --version said '$out'"
    # The viewer says where it loaded the chart library from.
    log=$(run QT_LOGGING_RULES="morvane.curvex.info=true" QT_MESSAGE_PATTERN="%{message}" \
          timeout 60 \
          "$prefix/$bindir/morvane" --screenshot "$work/shot.png" --select AR "$demo" 2>&1) ||
        fail "the installed viewer failed: $log"
    grep -qx "Chart library loaded from $prefix/$libdir/$curvex" <<<"$log" ||
        fail "the installed viewer did not load the installed Curvex: $log"
    [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "no screenshot"
fi
echo "installed tree works from $prefix"
