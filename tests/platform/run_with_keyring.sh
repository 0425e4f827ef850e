#!/bin/sh
# Runs a test program inside a private D-Bus session with an unlocked
# GNOME keyring that lives in a fresh temporary home, so the user's own
# keyring is never touched.
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  printf "quillet-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  QUILLET_KEYRING_SESSION=1 exec "$@"' sh "$@"
