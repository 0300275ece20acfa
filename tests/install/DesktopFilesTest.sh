#!/usr/bin/env bash
# The desktop entry, the MIME package file and the manual pages pass the checks of the tools
# that read them.
# Argument: SOURCE_DIR
set -euo pipefail
source_dir=$1
for tool in desktop-file-validate xmllint man; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
status=0

# Hints are advice about menus; errors and warnings fail.
out=$(desktop-file-validate "$source_dir/resources/morvane.desktop" 2>&1) || status=1
if grep -v ': hint: ' <<<"$out" | grep -q .; then echo "$out"; status=1; fi

xmllint --noout "$source_dir/resources/morvane-mime.xml" || status=1
# Every type the entry opens is a standard one or defined by the package file.
types=$(sed -n 's/^MimeType=//p' "$source_dir/resources/morvane.desktop" | tr ';' ' ')
[ -n "$types" ] || { echo "no MimeType in the desktop entry"; status=1; }
for type in $types; do
    case $type in text/plain) continue ;; esac
    grep -q "<mime-type type=\"$type\">" "$source_dir/resources/morvane-mime.xml" ||
        { echo "MIME type $type is not defined"; status=1; }
done

for page in "$source_dir"/man/*.1; do
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
          man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null) || status=1
    if [ -n "$out" ]; then echo "$page: $out"; status=1; fi
done
exit $status
