#!/usr/bin/env bash
# Configures and builds the project with CMake and Ninja.
#   scripts/compilar.sh [OBJETIVO...]              into build/: only the targets named (and
#                                                  what they need); with none, everything,
#                                                  the test programs included.
#   scripts/compilar.sh --sanitize [OBJETIVO...]   the same into build-sanitize/, with
#                                                  AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

compilacion=build
opciones=()
if [ "${1:-}" = --sanitize ]; then
  shift
  compilacion=build-sanitize
  banderas="-fsanitize=address,undefined -fno-omit-frame-pointer"
  opciones=(
    "-DCMAKE_C_FLAGS=$banderas" "-DCMAKE_CXX_FLAGS=$banderas"
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
    # -O1, as AddressSanitizer advises, and line tables only: the reports keep their
    # file and line, and the build takes far less time than the plain one's -O2 -g.
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  )
  # The template is made at build time by one of our programs: the system libraries'
  # leaks at exit must not stop the build.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
fi

cmake -S . -B "$compilacion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opciones[@]}" >/dev/null
objetivos=()
for objetivo in "$@"; do
  objetivos+=(--target "$objetivo")
done
cmake --build "$compilacion" --parallel "${objetivos[@]}"
