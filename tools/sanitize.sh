#!/usr/bin/env bash
# Builds every test (the desktop program's included) with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer in build-sanitize/, then runs
# them all, the desktop ones offscreen. Any report fails the run. Quick when
# nothing changed; the first build takes a while.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${GRAVELUNE_SANITIZE_DIR:-build-sanitize}"
jobs="$(nproc)"
start=$SECONDS

if [ ! -f "$build/build.ninja" ] || ! grep -qs "^GRAVELUNE_WERROR:BOOL=ON$" "$build/CMakeCache.txt"; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Unoptimised with line tables only: half the compile time of an optimised
  # build with full debug information, and reports still name file and line.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DGRAVELUNE_SANITIZE=ON -DGRAVELUNE_WERROR=ON -DGRAVELUNE_BENCH=OFF "${launcher[@]}"
fi
cmake --build "$build" --parallel "$jobs"
built=$SECONDS

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizer-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --timeout 900 -j "$jobs"

echo "Sanitizer run: build $((built - start)) s, tests $((SECONDS - built)) s."
