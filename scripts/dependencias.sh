#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, running and testing need.
# Does nothing when they are all there, so it can be run again safely.
set -euo pipefail

paquetes=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-translations-l10n
  libzint-dev libsqlite3-dev zlib1g-dev
  fonts-dejavu-core
  p7zip-full
  poppler-utils zbar-tools
  xvfb xauth
)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando paquetes: ${faltan[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${faltan[@]}"
