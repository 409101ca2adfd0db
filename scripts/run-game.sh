#!/usr/bin/env bash
# Builds the game and runs it on its bundled data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOV_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  echo "Kalvoro is built (build/release/kalvoro), but there is no display to show it on: DISPLAY is not set." >&2
  exit 1
fi
cd data
exec ../build/release/kalvoro "$@"
