#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own and fuzzes for a bounded time.
#   run_fuzz.sh build SOURCE_DIR BUILD_DIR                  configures and builds every target
#   run_fuzz.sh run SOURCE_DIR BUILD_DIR TARGET SECONDS     fuzzes one target built before
#   run_fuzz.sh test SOURCE_DIR BUILD_DIR TARGET SECONDS    the same from an empty working corpus,
#                                                           as the test run does
#   run_fuzz.sh all SOURCE_DIR BUILD_DIR SECONDS            builds, then fuzzes each target in turn
# An input that fails a target is kept as SOURCE_DIR/fuzz/crashes/TARGET/crash-<hash> (or leak-,
# timeout-, oom-), and every input kept there is run again first on each later run.
set -euo pipefail
mode=${1:?mode: build, run or all}
src=$(cd "${2:?source folder}" && pwd)
build=${3:?build folder}

# Quiet while it works; the whole output when configuring or building fails.
quietly() {
  local log
  if ! log=$("$@" 2>&1); then
    printf '%s\n' "$log" >&2
    exit 1
  fi
}

build_all() {
  quietly cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DGAME_SANITIZE=ON -DGAME_WERROR=OFF -DGAME_TESTS=OFF -DGAME_FUZZ=ON
  quietly cmake --build "$build" --target fuzz_targets ${JOBS:+-j "$JOBS"}
}

fuzz_one() {
  local target=$1 seconds=$2 corpus=${3:-corpus} folder max_len
  read -r _ folder max_len < <(grep "^$target " "$build/fuzz_targets.txt") || {
    echo "run_fuzz.sh: no fuzz target named '$target' in $build/fuzz_targets.txt" >&2
    exit 2
  }
  local crashes="$src/fuzz/crashes/$target"
  mkdir -p "$build/$corpus/$target" "$crashes"
  local dict=()
  [ -f "$folder/words.dict" ] && dict=(-dict="$folder/words.dict")
  echo "== $target: $seconds s"
  # A fixed seed by default, so that a run in CI repeats the last one; FUZZ_SEED=0 draws a new one.
  "$build/bin/$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
    -artifact_prefix="$crashes/" -print_final_stats=1 ${dict[@]+"${dict[@]}"} \
    "$build/$corpus/$target" "$folder/corpus" "$crashes"
}

case "$mode" in
  build) build_all ;;
  run) fuzz_one "${4:?target}" "${5:-60}" ;;
  test)
    # The corpus grown by earlier runs is left out: replaying it would add its own time to the
    # test's, and with the fixed seed each test run repeats the last.
    rm -rf "$build/test-corpus/${4:?target}"
    fuzz_one "$4" "${5:-60}" test-corpus
    ;;
  all)
    seconds=${4:-60}
    build_all
    while read -r target _; do fuzz_one "$target" "$seconds" </dev/null; done < "$build/fuzz_targets.txt"
    ;;
  *)
    echo "usage: run_fuzz.sh build|run|test|all SOURCE_DIR BUILD_DIR [TARGET] [SECONDS]" >&2
    exit 2
    ;;
esac
