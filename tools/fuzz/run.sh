#!/usr/bin/env bash
# Builds the fuzz targets with clang under address and undefined-behaviour sanitizers (outside
# the normal build) and runs them all at once, each for the given number of seconds:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]     targets: save_file csv_table layout png svg picture_import
# Each target starts from its seeds in tools/fuzz/corpus/<target> and grows a working corpus
# under $BUILD/fuzz/corpus/<target> (BUILD defaults to "build"); its log is
# $BUILD/fuzz/<target>.log and crashes are kept there as crash-*. Exits non-zero if any crashed.
set -euo pipefail
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file csv_table layout png svg picture_import)
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/${BUILD:-build}/fuzz"
command -v clang++ >/dev/null || { echo "run.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
mkdir -p "$out"
nice -n 10 make -s -C "$root/tools/fuzz" -j "${JOBS:-4}" OUT="$out"

declare -A max_len=([save_file]=65536 [csv_table]=16384 [layout]=16384 [png]=16384 [svg]=16384 [picture_import]=65536)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  cp -n "$root/tools/fuzz/corpus/$t"/* "$out/corpus/$t"/ 2>/dev/null || true
  [ "$t" = save_file ] && "$out/seed_save_corpus" "$out/corpus/$t" >/dev/null
  # The readers log every rejected input; the target's stderr is closed so the run is not
  # slowed by it (libFuzzer keeps its own report channel). -rss_limit_mb catches inputs whose
  # memory is out of proportion to their size.
  # SDL_image is built without frame pointers: its own leaks are told apart (and suppressed)
  # only by the slow unwinder.
  if [ "$t" = svg ] || [ "$t" = picture_import ]; then
    export ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp"
  else
    unset ASAN_OPTIONS LSAN_OPTIONS
  fi
  (cd "$out/crashes/$t" && exec nice -n 10 "$out/${t}_fuzzer" -max_total_time="$seconds" -close_fd_mask=2 \
      -max_len="${max_len[$t]}" -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 "$out/corpus/$t" \
      >"$out/$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then result=clean; else result="FAILED (see $out/$t.log)"; status=1; fi
  summary="$(grep -E '^#[0-9]+' "$out/$t.log" | tail -1 || true)"
  echo "$t: $result; corpus $(ls "$out/corpus/$t" | wc -l) files; last: $summary"
done
exit $status
