#!/usr/bin/env bash
# Installs what is missing, builds, and shows the demonstration database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh
exec build/ui/morvane data/samples/demo.dat
