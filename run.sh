#!/usr/bin/env bash
# Sets up and starts TAVON_UXA on its own installation folder, build/tavon_uxa.
# A new installation gets the example database; an existing one keeps its data.
set -euo pipefail
cd "$(dirname "$0")"

scripts/dependencias.sh
# Only what the installation holds: the program, the archiver and the template database.
# The test programs are built by test.sh.
scripts/compilar.sh TAVON_UXA rar plantilla_bd

destino="$PWD/build/tavon_uxa"
scripts/instalar.sh "$PWD/build" "$destino"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla disponible: TAVON_UXA se inicia en una pantalla virtual (xvfb-run)."
  exec xvfb-run -a "$destino/TAVON_UXA"
fi
exec "$destino/TAVON_UXA"
