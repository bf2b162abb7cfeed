#!/usr/bin/env bash
# Builds the project and lays out the update package for an office:
#   DESTINO/kelpa, DESTINO/kelpa.ini and DESTINO/archivos/ with TAVON_UXA, the template
#   database tavon_uxa.mdb and rar.
# An office copies the folder and runs DESTINO/kelpa. kelpa.ini names the installation
# folder kelpa looks in first (by default the one run.sh lays out, build/tavon_uxa).
#   scripts/paquete.sh [DESTINO]        (default: build/paquete)
set -euo pipefail
cd "$(dirname "$0")/.."

destino="${1:-$PWD/build/paquete}"
scripts/compilar.sh kelpa TAVON_UXA rar plantilla_bd

umask 077
# Only an earlier package is replaced: any other folder is left as it is.
if [ -e "$destino" ] && [ ! -f "$destino/kelpa.ini" ] && [ -n "$(ls -A "$destino" 2>/dev/null)" ]; then
  echo "La carpeta $destino existe y no es un paquete de actualización: elija otra." >&2
  exit 1
fi
rm -rf "$destino"
mkdir -p "$destino/archivos"
install -m 700 build/updater/kelpa "$destino/kelpa"
install -m 700 build/shell/TAVON_UXA "$destino/archivos/TAVON_UXA"
install -m 600 build/database/tavon_uxa.mdb "$destino/archivos/tavon_uxa.mdb"
if [ -x build/platform/archiver/rar ]; then
  install -m 700 build/platform/archiver/rar "$destino/archivos/rar"
fi
printf '[General]\nCarpetaInstalacion=%s\n' "$PWD/build/tavon_uxa" > "$destino/kelpa.ini"
echo "Paquete de actualización listo en $destino: ejecute $destino/kelpa"
