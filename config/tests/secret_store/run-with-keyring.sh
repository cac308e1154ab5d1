#!/usr/bin/env bash
# Runs a command inside a private D-Bus session bus with an unlocked gnome-keyring
# (Secret Service) whose keyrings live in a temporary folder.
set -euo pipefail

if [[ "${OMBRIX_KEYRING_SESSION:-}" != "1" ]]; then
  for tool in dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
      echo "run-with-keyring.sh: $tool is missing (tools/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  export OMBRIX_KEYRING_SESSION=1
  exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e 'Failed to set fd limit' -e 'SystemPrompter' >&2)
fi

keyring_home=$(mktemp -d)
cleanup() { rm -rf "$keyring_home"; }
trap cleanup EXIT
mkdir -p "$keyring_home/data" "$keyring_home/runtime"
chmod 700 "$keyring_home/runtime"
export HOME="$keyring_home" XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/runtime"
unset DISPLAY WAYLAND_DISPLAY

# The daemon creates and unlocks the login keyring with this password, read from stdin.
eval "$(printf 'ombrix-test' | gnome-keyring-daemon --unlock --components=secrets)"
"$@"
