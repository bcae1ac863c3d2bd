#!/bin/bash
# Installs what the build and the tests need, and the extra packages named as
# arguments. As root it installs what is missing; as another user it prints
# the commands to run and fails.
set -u
packages=(cmake g++ g++-mingw-w64-i686 wine wine32:i386 xvfb xauth fonts-liberation fonts-wine
          libstb-dev libgtest-dev googletest libbenchmark-dev xdotool imagemagick "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

commands=("dpkg --add-architecture i386" "apt-get update"
          "DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}")
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root:" >&2
    printf '  %s\n' "${commands[@]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
for c in "${commands[@]}"; do
    bash -c "$c" >/dev/null || { echo "failed: $c" >&2; exit 1; }
done
