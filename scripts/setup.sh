#!/usr/bin/env bash
# Installs what Tramonel needs to build, run and test, from Debian's packages.
# Does nothing when everything is already there. Every library a target links needs its
# -dev package here, including those only named by another's pkg-config file (zlib, which
# xlsxwriter's asks for). The reports are laid out in Arial's metrics, which Liberation
# Sans has; without it they fall back to a wider face and cut their captions.
# scripts/fresh-root.sh proves the list on a bare system.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  libsodium-dev
  libxlsxwriter-dev zlib1g-dev unzip
  postgresql
  xvfb xauth
  poppler-utils
  fonts-dejavu-core fonts-liberation2
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Instalando: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
