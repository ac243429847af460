#!/usr/bin/env bash
# Installs the Debian packages Quorlex needs to build, test and run.
# Idempotent: packages already present are not fetched again.
# With --fuzz, also Clang and its libFuzzer runtime, for `make fuzz` only.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev qt6-translations-l10n
  qt6-webengine-dev
  shared-mime-info adwaita-icon-theme hicolor-icon-theme
  fonts-noto-cjk fonts-dejavu-core
  fonts-morisawa-bizud-gothic  # ideographs that a PDF reads back as drawn (see drawing/pointfont.cpp)
  xdg-utils
  poppler-utils
  libcups2-dev  # --print: whether a queue takes jobs, and whether it took ours
  cups printer-driver-cups-pdf  # printing tests: a private cupsd with a cups-pdf queue
  tree time  # the whole-tree benchmark: its reference and peak memory
  desktop-file-utils appstream man-db groff-base dpkg-dev file
  libqpdf-dev libexiv2-dev libzip-dev  # creators of PDFs, images and IDML
  libimage-exiftool-perl imagemagick python3-cairo  # creators tests: the oracle and real producers
  zlib1g-dev  # compressed PNG text
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
