#!/usr/bin/env bash
# Puts the handwriting faces a typed signature is set in, and their licences,
# into DEST_DIR (created when missing): the data folder's
# packages/morvane_core/fonts/handwriting/.
#
#   bash scripts/fetch_handwriting_faces.sh DEST_DIR
#
# Each face comes from one pinned npm package of the Google Fonts families
# (SIL Open Font License 1.1). The package's tarball is checked against its
# pinned integrity hash, the face against its pinned SHA-256, and the
# package's font licence must be the Open Font License; the licence is
# shipped beside the face. A face already in place with its hash is not
# fetched again. Safe to run again.
set -euo pipefail

# package  version  dist.integrity  font file in the package  name in DEST_DIR  SHA-256 of the font
readonly faces=(
  "@expo-google-fonts/dancing-script 0.4.2 sha512-5ASbxOM81Xm6nR9I0eE//l1PGgHtR4uGyMX3eUIw2Jeh+1LnlkrDPg55qjChGnkFfVwMge31vXEUyOZJiy9rxQ== 400Regular/DancingScript_400Regular.ttf DancingScript-Regular.ttf 9ef04a03a7e36872dbb179ed3fbb11fde004bd01e35416c3270023f7a91dd4f4"
  "@expo-google-fonts/great-vibes 0.4.1 sha512-sh3S2Toirw5R2smI5YFHPiUcd1mJkcr5njRBGaFW3ldpP8ayTTm3e/aEJLfZzza/zUyL/F85ahplW8RYZXK/TA== 400Regular/GreatVibes_400Regular.ttf GreatVibes-Regular.ttf 8671b4332bff26a2ca32c7388a2929320e0ade036e460bd76cd1a22abbd4d5b4"
  "@expo-google-fonts/allura 0.4.2 sha512-xpFBNfeceldt5xtt9sT2GoeZFprCn2JWEpwFfyTzqjPpF+MFqqUPygZDjSGvLAoS99f4kKD8YYon4HcsEUi3lw== 400Regular/Allura_400Regular.ttf Allura-Regular.ttf 2ae11ac492a9421060a84bbc2d0f196b55364b1f3af7f58a848e3acc93247d6c"
  "@expo-google-fonts/sacramento 0.4.1 sha512-TLdsXfBc1kvCDaTmRHIBxzpQ8ztYHq/f5jje646VyV7PhQbKOF5bNAhkoPpJ0kfBAyyTKzhH8WcafD0rqe1RDw== 400Regular/Sacramento_400Regular.ttf Sacramento-Regular.ttf a5b9de67be454a826b46d858512e32eec8c30312beb4c4f864aee2390414e9c5"
  "@expo-google-fonts/marck-script 0.4.1 sha512-XviOmsArWFWb4gjTH12r80hGcQEK++KKH2hSW/j4YvvfRavpce+jZA0Q9m0E2XBsWpDH5gwKDjfDOk5xbJXEfQ== 400Regular/MarckScript_400Regular.ttf MarckScript-Regular.ttf 672b58f8d9e4bc32123b3ccd9957ca3e41877d156e0788937a1b852699fbeeff"
)

if (($# != 1)); then
  echo "usage: $0 DEST_DIR" >&2
  exit 2
fi
dest_dir=$1

is_current() {  # file sha256
  [[ -f $1 ]] && [[ $(sha256sum "$1" | cut -d' ' -f1) == "$2" ]]
}

integrity_of() {  # tarball: npm's integrity string, "sha512-" and the base64 of its SHA-512
  node -e '
    const crypto = require("crypto"), fs = require("fs");
    const digest = crypto.createHash("sha512").update(fs.readFileSync(process.argv[1])).digest("base64");
    process.stdout.write("sha512-" + digest);' "$1"
}

fetch_face() {  # package version integrity inner target sha256
  local package=$1 version=$2 integrity=$3 inner=$4 target=$5 sha=$6
  local licence="$dest_dir/OFL-${target%.ttf}.txt"
  if is_current "$dest_dir/$target" "$sha" && [[ -f $licence ]]; then
    return 0
  fi
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  echo "fetch_handwriting_faces: fetching $package@$version"
  local tarball_name
  tarball_name=$(cd "$work" && npm pack --silent "$package@$version" | tail -n 1)
  if [[ ! -f $work/$tarball_name ]] || [[ $(integrity_of "$work/$tarball_name") != "$integrity" ]]; then
    echo "fetch_handwriting_faces: $package@$version does not match the pinned integrity hash" >&2
    return 1
  fi
  tar -xzf "$work/$tarball_name" -C "$work" "package/$inner" package/LICENSE_FONT
  if ! is_current "$work/package/$inner" "$sha"; then
    echo "fetch_handwriting_faces: $inner does not match the pinned SHA-256" >&2
    return 1
  fi
  if ! grep -q "SIL Open Font License" "$work/package/LICENSE_FONT"; then
    echo "fetch_handwriting_faces: the licence of $package is not the SIL Open Font License" >&2
    return 1
  fi
  mkdir -p "$dest_dir"
  # Written beside the target and renamed, so a half-written face is never found.
  cp "$work/package/LICENSE_FONT" "$licence"
  cp "$work/package/$inner" "$dest_dir/$target.partial"
  chmod 0644 "$dest_dir/$target.partial" "$licence"
  mv -f "$dest_dir/$target.partial" "$dest_dir/$target"
}

for tool in npm node tar sha256sum; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fetch_handwriting_faces: $tool is needed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
for face in "${faces[@]}"; do
  # shellcheck disable=SC2086
  fetch_face $face
done
# The build's stamp: every face is in place.
touch "$dest_dir/.fetched"
