#!/usr/bin/env bash
# Sets everything up, builds, and starts the application. Until the window
# exists, this runs the command-line tool on the sample agreement: it writes
# the sample, lists its pages and fields, signs it and reports the check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
quillet="$root/build/cli/quillet"
sample="$root/build/sample-agreement.pdf"
"$quillet" sample -o "$sample"
"$quillet" info "$sample"
"$quillet" sign "$sample" -o "$root/build/sample-agreement-signed.pdf" \
  --answer client_name="Jane Q. Public" --answer accept_terms=Yes --date 1:330,392
echo "signed copy: $root/build/sample-agreement-signed.pdf"
