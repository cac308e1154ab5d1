#!/usr/bin/env bash
# Runs a command inside a private D-Bus session bus with an unlocked gnome-keyring
# (Secret Service) whose keyrings live in a temporary folder. The environment is set
# before the bus starts, so that anything the bus activates sees the temporary HOME,
# and the command runs only once the daemon owns the Secret Service name.
set -euo pipefail

readonly SERVICE_NAME=org.freedesktop.secrets
readonly WAIT_SECONDS=30

if [[ "${OMBRIX_KEYRING_SESSION:-}" != "1" ]]; then
  for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
      echo "run-with-keyring.sh: $tool is missing (tools/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  keyring_home=$(mktemp -d)
  cleanup() { rm -rf "$keyring_home"; }
  trap cleanup EXIT
  mkdir -p "$keyring_home/data" "$keyring_home/runtime"
  chmod 700 "$keyring_home/runtime"
  export HOME="$keyring_home" XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/runtime"
  unset DISPLAY WAYLAND_DISPLAY
  export OMBRIX_KEYRING_SESSION=1
  status=0
  dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e 'Failed to set fd limit' -e 'SystemPrompter' >&2) || status=$?
  exit "$status"
fi

service_is_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$SERVICE_NAME" 2>/dev/null | grep -q 'boolean true'
}

# The daemon creates and unlocks the login keyring with this password, read from stdin.
eval "$(printf 'ombrix-test' | gnome-keyring-daemon --unlock --components=secrets)"

deadline=$((SECONDS + WAIT_SECONDS))
until service_is_owned; do
  if ((SECONDS >= deadline)); then
    echo "run-with-keyring.sh: gnome-keyring-daemon did not own $SERVICE_NAME within $WAIT_SECONDS s" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
