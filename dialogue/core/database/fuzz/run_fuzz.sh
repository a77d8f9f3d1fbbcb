#!/usr/bin/env bash
# Builds the database file fuzz target with clang in its own build folder and fuzzes for a bounded time.
#   run_fuzz.sh SOURCE_DIR BUILD_DIR SECONDS
set -euo pipefail
src=$1
build=$2
seconds=${3:-60}
# Quiet while it works; the whole output when configuring or building fails.
quietly() {
  local log
  if ! log=$("$@" 2>&1); then
    printf '%s\n' "$log" >&2
    exit 1
  fi
}
quietly cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DGAME_SANITIZE=ON -DGAME_WERROR=OFF -DGAME_TESTS=OFF -DGAME_FUZZ=ON
quietly cmake --build "$build" --target database_file_fuzzer
mkdir -p "$build/database_corpus"
exec "$build/bin/database_file_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -max_len=65536 -print_final_stats=1 "$build/database_corpus" "$src/dialogue/core/database/fuzz/corpus"
