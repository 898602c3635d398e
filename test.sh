#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest three ways:
#   1. build/       the plain build, every test (and the benchmarks built);
#   2. build-asan/  the same suite under AddressSanitizer and UBSan;
#   3. build-fuzz/  each libFuzzer target for a short bounded time (clang).
# Any failing test, sanitizer report or fuzzer crash fails the script.
# HALVEDON_FUZZ_SECONDS sets the time per fuzz target (default 20; 0 skips).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
ensure_packages "${halvedon_packages_build[@]}" "${halvedon_packages_test[@]}"

jobs=$(nproc)
bench=OFF
[ -f bench/CMakeLists.txt ] && bench=ON
fuzz_seconds=${HALVEDON_FUZZ_SECONDS:-20}

timings=()
stage() {
    local name=$1 t0=$SECONDS
    shift
    echo "== $name"
    "$@"
    timings+=("$(printf '%-6s %5d s' "$name" $((SECONDS - t0)))")
}

plain() {
    cmake -S . -B build -DHALVEDON_BUILD_TESTS=ON -DHALVEDON_BUILD_BENCH="$bench"
    cmake --build build -j"$jobs"
    ctest --test-dir build --output-on-failure -j"$jobs"
}

# strict_string_checks stays off: xkbcommon hands strndup length-bounded
# buffers that are not NUL-terminated, which is valid.
# Qt's own libraries are not instrumented; scripts/lsan.supp names the few
# leaks that live entirely inside them (see the file for why each is there).
asan() {
    cmake -S . -B build-asan -DHALVEDON_BUILD_TESTS=ON -DHALVEDON_BUILD_BENCH=OFF \
        -DHALVEDON_SANITIZE=ON
    cmake --build build-asan -j"$jobs"
    ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1" \
        LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1500
}

fuzz() {
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DHALVEDON_BUILD_TESTS=OFF \
        -DHALVEDON_BUILD_BENCH=OFF -DHALVEDON_FUZZ=ON -DHALVEDON_FUZZ_SECONDS="$fuzz_seconds"
    cmake --build build-fuzz --target halvedon_fuzzers -j"$jobs"
    ctest --test-dir build-fuzz/fuzz --output-on-failure -j"$jobs"
}

stage plain plain
stage asan asan
if [ "$fuzz_seconds" != 0 ]; then
    stage fuzz fuzz
fi
printf '%s\n' "== stage times" "${timings[@]}"
