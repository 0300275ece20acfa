#!/usr/bin/env bash
# Every long option that `morvane --help` lists is an item of the manual page's option list, so
# that the two cannot drift apart. The help is asked for without a display, as on a terminal.
# Arguments: VIEWER MANUAL_PAGE
set -euo pipefail
viewer=$1 page=$2

help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$viewer" --help)
# The option lines: "  -h, --help, -?   ..." and "  --tab <N>   ...".
mapfile -t options < <(sed -n 's/^ \{2\}\(-[^ ]*, \)*\(--[a-z][a-z-]*\).*/\2/p' <<<"$help")
[ ${#options[@]} -gt 0 ] || { echo "FAIL: no option in the help: $help"; exit 1; }

# The tags of the option list: the line after each .TP, with roff's \- as -.
tags=$(awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$page" | sed 's/\\-/-/g')
status=0
for option in "${options[@]}"; do
    grep -Eq -- "(^|[^a-z-])${option}([^a-z-]|\$)" <<<"$tags" ||
        { echo "FAIL: $option is not in the option list of $page"; status=1; }
done
[ $status -ne 0 ] || echo "${#options[@]} options of the help are in $page"
exit $status
