#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need. Idempotent: when
# every package is present it returns at once without touching apt.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config python3
  clang libclang-rt-14-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-svg-dev libgl-dev
  qtkeychain-qt6-dev libsecret-1-0
  libqt6opengl6-dev
  qt6-base-private-dev
  # image format plugins and the SQL driver of the application (Debian's Qt is shared)
  qt6-image-formats-plugins libqt6sql6-sqlite
  # libraries
  zlib1g-dev libssl-dev libsqlite3-dev openssl sqlite3
  libhunspell-dev hunspell-en-us
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libv4l-dev
  libyuv-dev libopus-dev linux-libc-dev qt6-multimedia-dev ffmpeg
  libvpx-dev
  libtinyxml2-dev
  # screen capture: Xlib, MIT-SHM (libXext) and Composite
  libx11-dev libxext-dev libxcomposite-dev
  # Wayland capture: PipeWire and SPA headers (the library is loaded at run time)
  libpipewire-0.3-dev libspa-0.2-dev
  aglfn
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libpulse-dev libwebrtc-audio-processing-dev libspeexdsp-dev
  # remote-control input (XTest is loaded at run time; headers only)
  libxtst-dev
  # the global hot key: key symbols for the passive key grab
  libxcb-keysyms1-dev
  # fonts
  fonts-roboto fonts-noto-color-emoji
  fonts-lmodern
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  dbus dbus-daemon dbus-x11 gnome-keyring
  pulseaudio pulseaudio-utils
  pipewire pipewire-bin wireplumber
  xvfb
  # the start-up benchmark watches the X server for the first window
  libxcb1-dev
)

# The listed packages that dpkg does not have installed. A name that is no package (a
# virtual one, or one of another release) is never installed, so it stays here.
not_installed() {
  local p
  for p in "${PACKAGES[@]}"; do
    if [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) != 'install ok installed' ]]; then
      echo "$p"
    fi
  done
}

mapfile -t missing < <(not_installed)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# Waits for a dpkg lock held by another apt run instead of failing.
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"

# Every name must be installed now, or each later run would call apt again.
mapfile -t missing < <(not_installed)
if [ ${#missing[@]} -ne 0 ]; then
  echo "tools/install-deps.sh: apt-get left these packages not installed: ${missing[*]}" >&2
  exit 1
fi
