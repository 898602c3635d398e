#!/usr/bin/env bash
# Installs what is missing, builds, and starts Halvedon. Without a display it
# starts on a virtual screen, saves a screenshot and says where.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${halvedon_packages_build[@]}"

cmake -S . -B build
cmake --build build -j"$(nproc)" --target halvedon

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/src/halvedon "$@"
fi
ensure_packages xvfb xauth
shot="$PWD/build/halvedon-screenshot.png"
xvfb-run -a -s "-screen 0 1920x1080x24" ./build/src/halvedon --screenshot "$shot" "$@"
echo "No display: started on a virtual screen; screenshot saved to $shot"
