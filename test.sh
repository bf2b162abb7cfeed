#!/usr/bin/env bash
# Sets up, builds and runs every test of the project, each in the C locale and in the
# office's (es_AR.UTF-8).
#   ./test.sh              into build/
#   ./test.sh --sanitize   into build-sanitize/, built with AddressSanitizer and
#                          UndefinedBehaviorSanitizer; any error they report fails its test.
set -euo pipefail
cd "$(dirname "$0")"

compilacion=build
opciones=()
case "${1:-}" in
  "") ;;
  --sanitize)
    compilacion=build-sanitize
    opciones=(--sanitize)
    # Leak reports stay off: the system libraries leak at exit.
    export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ;;
  *)
    echo "Uso: ./test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

scripts/dependencias.sh
scripts/compilar.sh "${opciones[@]}"
ctest --test-dir "$compilacion" --output-on-failure --parallel 2
