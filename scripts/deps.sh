#!/usr/bin/env bash
# The one list of Debian packages Gobblehog needs to build, test and play.
# Installs only what is missing; quiet when everything is present.
#   scripts/deps.sh        what building, testing and playing need
#   scripts/deps.sh fuzz   that, plus clang and its libFuzzer and sanitizer runtimes (scripts/fuzz)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libopenal-dev
  libfreetype-dev fonts-dejavu-core fonts-noto-cjk libstb-dev
  nlohmann-json3-dev libpugixml-dev libglm-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libdbus-1-dev
  xvfb xauth xdotool python3
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
