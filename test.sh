#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${halvedon_packages_build[@]}" "${halvedon_packages_test[@]}"

jobs=$(nproc)
cmake -S . -B build -DHALVEDON_BUILD_TESTS=ON -DHALVEDON_BUILD_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
