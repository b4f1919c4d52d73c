#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Brevant needs.
# Idempotent and quiet; runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
  qt6-tools-dev qt6-documentation-tools
  qt6-qpa-plugins libxkbcommon-x11-0 fonts-dejavu-core
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libeigen3-dev libspectra-dev libsuitesparse-dev libmetis-dev libopenblas0-pthread zlib1g-dev libgmsh-dev
  libxlsxwriter-dev libzip-dev libdxflib-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  python3 python3-ezdxf python3-openpyxl
  xvfb xauth libxcb1-dev
  desktop-file-utils shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
