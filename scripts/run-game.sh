#!/usr/bin/env bash
# Builds and runs the game: in a window when a display is there, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target game
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then args=(--headless "${args[@]}"); fi
exec ./build/default/app/game/game "${args[@]}"
