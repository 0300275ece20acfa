#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds the Burcat plug-in on its own against the
# installed kit (find_package(Morvane), Morvane::core), and checks that morvane-cli answers the
# same with that plug-in as with the one built in the tree.
# Arguments: BUILD_DIR SOURCE_DIR MORVANE_CLI FIXTURE IN_TREE_PLUGIN_DIR
set -euo pipefail
build=$1 source=$2 cli=$3 fixture=$4 in_tree=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -f "$work"/prefix/include/morvane/species/Specie.h
test -f "$work"/prefix/include/morvane/engine/PluginExports.h
cmake -S "$source/plugins/burcat" -B "$work/burcat" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/burcat" >/dev/null

answers() {
    "$cli" --no-plugins --plugins "$1" eval --smart --T 300,999.9,1000,2500 "$fixture"
    "$cli" --no-plugins --plugins "$1" list --tsv --smart "$fixture"
}
answers "$in_tree" >"$work/in-tree.txt"
answers "$work/burcat" >"$work/kit.txt"
grep -q "CH4   ANHARMONIC" "$work/kit.txt"
diff "$work/in-tree.txt" "$work/kit.txt"
"$cli" --no-plugins --plugins "$work/burcat" plugins | grep -q "^Loaded:$"
echo "The plug-in built against the installed kit answers as the one built in the tree."
