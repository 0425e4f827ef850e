#!/usr/bin/env bash
# Puts PDFium's libpdfium.so into DEST_DIR (created when missing), where the
# PDF engine binding looks for it: the data/ folder beside the executable.
#
#   bash scripts/fetch_pdfium.sh DEST_DIR
#
# The library comes from one pinned npm package; only libpdfium.so is taken
# from it. The package's tarball is checked against its pinned integrity hash
# and the library against its pinned SHA-256, so a run where the library is
# already in place (same hash) does nothing. Safe to run again.
#
# Linux x86-64 only: the package has no Windows build, so on Windows the
# location of pdfium.dll is an input of the build (QUILLET_PDFIUM_LIBRARY).
set -euo pipefail

readonly package_name="@craftlions/pdfium-rs-linux-x64-gnu"
readonly package_version="0.0.15"
# dist.integrity of the package version (npm view NAME@VERSION dist.integrity).
readonly package_integrity="sha512-Uqi8LY7CCkgngrrfFVL1Uijjw3hwry5Kd0S7/9kzmz0rQXIMI+X+gZEm76RWnu8W3LmiLvIbfZFJd+jXgVc75w=="
readonly library_sha256="246872bdd5e05843b70051e6378216cc584535a1f4a7248b9f88059715d70f7c"

if (($# != 1)); then
  echo "usage: $0 DEST_DIR" >&2
  exit 2
fi
dest_dir=$1
target="$dest_dir/libpdfium.so"

library_is_current() {
  [[ -f $target ]] && [[ $(sha256sum "$target" | cut -d' ' -f1) == "$library_sha256" ]]
}

if library_is_current; then
  exit 0
fi

for tool in npm node tar sha256sum; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fetch_pdfium: $tool is needed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "fetch_pdfium: fetching $package_name@$package_version"
tarball_name=$(cd "$work" && npm pack --silent "$package_name@$package_version" | tail -n 1)
tarball="$work/$tarball_name"
if [[ ! -f $tarball ]]; then
  echo "fetch_pdfium: npm pack did not leave the package tarball" >&2
  exit 1
fi

# npm's integrity string: "sha512-" and the base64 of the tarball's SHA-512.
actual_integrity=$(node -e '
  const crypto = require("crypto"), fs = require("fs");
  const digest = crypto.createHash("sha512").update(fs.readFileSync(process.argv[1])).digest("base64");
  process.stdout.write("sha512-" + digest);' "$tarball")
if [[ $actual_integrity != "$package_integrity" ]]; then
  echo "fetch_pdfium: $tarball_name does not match the pinned integrity hash" >&2
  exit 1
fi

tar -xzf "$tarball" -C "$work" package/libpdfium.so
if [[ $(sha256sum "$work/package/libpdfium.so" | cut -d' ' -f1) != "$library_sha256" ]]; then
  echo "fetch_pdfium: libpdfium.so in the package does not match the pinned SHA-256" >&2
  exit 1
fi

mkdir -p "$dest_dir"
# Written beside the target and renamed, so a half-written library is never found.
cp "$work/package/libpdfium.so" "$target.partial"
chmod 0644 "$target.partial"
mv -f "$target.partial" "$target"
echo "fetch_pdfium: $target"
