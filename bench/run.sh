#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs the whole set at
# 100k records, then prints every measure in one table: measure, figure,
# baseline, ratio, target and whether the target is met. Every ratio is the
# median of paired turns (baseline and measure alternately), so a machine
# shared with other work still gives fair ratios.
#   bench/run.sh           100k records
#   bench/run.sh --1m      100k and 1M records (1M: 3 pairs each; takes long)
# HALVEDON_BENCH_JOBS sets the build's parallel jobs (default 3);
# HALVEDON_BENCH_DIR the build folder (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
big=0
for arg in "$@"; do
    case $arg in
    --1m) big=1 ;;
    *) echo "usage: bench/run.sh [--1m]" >&2; exit 2 ;;
    esac
done

source scripts/deps.sh
ensure_packages "${halvedon_packages_build[@]}" libbenchmark-dev

build=${HALVEDON_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVEDON_BUILD_TESTS=OFF \
    -DHALVEDON_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"${HALVEDON_BENCH_JOBS:-3}" \
    --target halvedon_bench halvedon_window_bench halvedon_startup_bench halvedon_peak_memory

bin=$build/bench
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen

failed=0
run() { # size; a failed program is reported at the end, the rest still run
    local filter="/$1(/|\$)"
    "$bin/halvedon_bench" --benchmark_filter="$filter" | tee "$logs/core-$1" || failed=1
    "$bin/halvedon_window_bench" --benchmark_filter="$filter" | tee "$logs/window-$1" || failed=1
    "$bin/halvedon_startup_bench" --benchmark_filter="$filter" | tee "$logs/startup-$1" || failed=1
    for mode in notes tasks; do
        "$bin/halvedon_peak_memory" make "$1" "$mode" "$logs/db" &&
            "$bin/halvedon_peak_memory" load "$logs/db" "$mode" | tee -a "$logs/memory-$1" ||
            failed=1
        rm -f "$logs/db"
    done
}

sizes=(100000)
run 100000
if [ "$big" = 1 ]; then
    sizes+=(1000000)
    run 1000000
fi

echo
echo "== All measures (medians of paired turns; the machine may be shared)"
skip=0 # the column heads once
for size in "${sizes[@]}"; do
    for part in core window startup; do
        sed -n '/^measure /,$p' "$logs/$part-$size" | tail -n +$((1 + skip))
        skip=1
    done
done
echo
echo "== Peak memory in the core alone (load, index, rating; no window)"
cat "$logs"/memory-*
if [ "$failed" = 1 ]; then
    echo "Some benchmarks failed: see ERROR OCCURRED above." >&2
    exit 1
fi
