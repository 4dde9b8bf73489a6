#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60). New corpus entries go to build/fuzz/corpus/<target>, outside
# the repository; each target's committed seeds are read but never written. Prints, per target,
# the executions, the corpus size and every crash with the file holding its input.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# FUZZ_WORKERS runs that many fuzzing processes per target side by side, sharing its corpus
# (default 1). FUZZ_RUNS ends a target once its processes together ran that many inputs; SECONDS
# still bounds each target (0: no bound). FUZZ_REPORT also writes the summary table to that file.
# FUZZ_LEAKS=exit looks for leaks when each process ends instead of after every input whose
# allocations do not balance (a text shaper's caches make that most of them, and each look walks
# the whole heap), for long runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

SECONDS_EACH=${1:-60}
shift || true
BUILD=build/fuzz
JOBS=${FUZZ_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
WORKERS=${FUZZ_WORKERS:-1}
RUNS_EACH=()
[ -n "${FUZZ_RUNS:-}" ] && RUNS_EACH=(-runs=$(( (FUZZ_RUNS + WORKERS - 1) / WORKERS )))
LEAKS=()
[ "${FUZZ_LEAKS:-}" = exit ] && LEAKS=(-detect_leaks=0)

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTELVARION_FUZZ=ON -DTELVARION_SANITIZE=ON -DTELVARION_TESTS=OFF -DTELVARION_BENCH=OFF >/dev/null
mapfile -t LINES < "$BUILD/fuzz-seeds.txt"
TARGETS=()
for line in "${LINES[@]}"; do
  [ -n "$line" ] || continue
  name=${line%% *}
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then TARGETS+=("$name"); fi
done
mkdir -p "$BUILD/logs"
if ! cmake --build "$BUILD" -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}" >"$BUILD/logs/build.log" 2>&1; then
  grep -a -B2 -A20 FAILED "$BUILD/logs/build.log" | head -80
  exit 2
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
DICTS=fuzz/dictionaries
failed=0
REPORT=${FUZZ_REPORT:-/dev/null}
row() { printf "$@" | tee -a "$REPORT"; }
: > "$REPORT"
row '%-12s %12s %10s %8s %8s  %s\n' target executions exec/s corpus seconds crashes
for line in "${LINES[@]}"; do
  read -r name seeds <<< "$line"
  [[ " ${TARGETS[*]} " == *" $name "* ]] || continue
  corpus="$BUILD/corpus/$name" crashes="$BUILD/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  dict=()
  [ -f "$DICTS/$name.dict" ] && dict=(-dict="$DICTS/$name.dict")
  started=$(date +%s)
  rm -f "$BUILD/logs/$name".*.log
  for ((w = 0; w < WORKERS; w++)); do
    # shellcheck disable=SC2086  # the seed folders are one word each
    "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" "${RUNS_EACH[@]}" "${LEAKS[@]}" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/" "${dict[@]}" \
      "$corpus" $seeds >"$BUILD/logs/$name.$w.log" 2>&1 &
  done
  wait || true
  logs=("$BUILD/logs/$name".*.log)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" | awk '{s += $1} END {print s + 0}')
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "${logs[@]}" | awk '{s += $1} END {print s + 0}')
  size=$(find "$corpus" -type f | wc -l)
  found=$(find "$crashes" -type f -newermt "@$started" | sort)
  # A leak seen when a process ends leaves no input behind; its log says where.
  found+=$(grep -l -a "ERROR: LeakSanitizer" "${logs[@]}" | sed 's/^/\n/' || true)
  found=$(echo "$found" | sed '/^$/d')
  row '%-12s %12s %10s %8s %8s  %s\n' "$name" "$runs" "$rate" "$size" $(( $(date +%s) - started )) \
    "$(echo "$found" | grep -c . || true)"
  # The report keeps each process's own last words too.
  for log in "${logs[@]}"; do
    grep -a -h -E '^(Done [0-9]+ runs|stat::)' "$log" | sed "s|^|    ${log##*/}: |" >> "$REPORT" || true
  done
  if [ -n "$found" ]; then
    failed=1
    echo "$found" | sed 's/^/    entrada: /'
    grep -h -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "${logs[@]}" | sed 's/^/    /' || true
  fi
done
echo "Registros completos en $BUILD/logs/"
exit $failed
