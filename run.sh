#!/usr/bin/env bash
# Sets up and starts TAVON_UXA on its own installation folder, build/tavon_uxa.
# A new installation gets the example database; an existing one keeps its data.
set -euo pipefail
cd "$(dirname "$0")"

scripts/dependencias.sh
scripts/compilar.sh

umask 077
destino="$PWD/build/tavon_uxa"
mkdir -p "$destino/data"
install -m 700 build/shell/TAVON_UXA "$destino/TAVON_UXA"
if [ -x build/platform/archiver/rar ]; then
  install -m 700 build/platform/archiver/rar "$destino/rar"
fi
if [ ! -e "$destino/tavon_uxa.mdb" ]; then
  install -m 600 build/database/tavon_uxa.mdb "$destino/tavon_uxa.mdb"
fi
if [ ! -e "$destino/tavon_uxa.cfg" ]; then
  printf '%s\r\n' "$destino/tavon_uxa.mdb" > "$destino/tavon_uxa.cfg"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla disponible: TAVON_UXA se inicia en una pantalla virtual (xvfb-run)."
  exec xvfb-run -a "$destino/TAVON_UXA"
fi
exec "$destino/TAVON_UXA"
