#!/usr/bin/env bash
# Lays out an installation folder of TAVON_UXA from a build, or brings one up to date:
# the program, the archiver, the database (the template's, only when there is none) and
# tavon_uxa.cfg naming it. An existing installation keeps its data; the folder, the
# database and the configuration are made its owner's only, also when they were not.
#
# Uso: scripts/instalar.sh CARPETA_DE_COMPILACION CARPETA_DE_INSTALACION
set -euo pipefail

compilacion="$1"
destino="$2"

umask 077
mkdir -p "$destino/data"
chmod 700 "$destino"
install -m 700 "$compilacion/shell/TAVON_UXA" "$destino/TAVON_UXA"
if [ -x "$compilacion/platform/archiver/rar" ]; then
  install -m 700 "$compilacion/platform/archiver/rar" "$destino/rar"
fi
if [ ! -e "$destino/tavon_uxa.mdb" ]; then
  install -m 600 "$compilacion/database/tavon_uxa.mdb" "$destino/tavon_uxa.mdb"
fi
if [ ! -e "$destino/tavon_uxa.cfg" ]; then
  printf '%s\r\n' "$destino/tavon_uxa.mdb" > "$destino/tavon_uxa.cfg"
fi
chmod 600 "$destino/tavon_uxa.mdb" "$destino/tavon_uxa.cfg"
