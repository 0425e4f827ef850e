#!/usr/bin/env bash
# Sets everything up, builds, and starts the application. Until the window
# exists, this runs the command-line tool on a sample form.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
sample="$root/../shared/testdata/real/sample_form.pdf"
"$root/build/cli/quillet" info "$sample"
