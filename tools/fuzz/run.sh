#!/usr/bin/env bash
# Builds the libFuzzer target for the save-file reader and the record decoder with clang
# (address and undefined-behaviour sanitizers) and runs it for the given number of seconds.
#   tools/fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
# Output goes to $BUILD/fuzz (BUILD defaults to "build"); crashes are kept there as crash-*.
set -euo pipefail
seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/${BUILD:-build}/fuzz"
mkdir -p "$out/corpus"
command -v clang++ >/dev/null || { echo "run.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }

sources=(
  engine/platform/SaveFileStore.cpp engine/platform/AtomicFile.cpp engine/platform/Base64.cpp
  engine/platform/RecordReader.cpp engine/platform/RecordWriter.cpp engine/platform/DataFolder.cpp
  engine/platform/DateTime.cpp engine/core/Log.cpp tools/fuzz/RecordReading.cpp
)
flags=(-std=c++20 -O1 -g -I"$root" -Wall -Wextra -Wpedantic $(pkg-config --cflags sdl2))
cd "$root"
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  tools/fuzz/SaveReaderFuzzer.cpp "${sources[@]}" $(pkg-config --libs sdl2) -o "$out/save_reader_fuzzer"
clang++ "${flags[@]}" tools/fuzz/SeedCorpus.cpp "${sources[@]}" $(pkg-config --libs sdl2) -o "$out/seed_corpus"
"$out/seed_corpus" "$out/corpus"

cd "$out"
# The reader logs a warning for every mistyped field; keep the target's stderr closed so the
# run is not slowed by it (libFuzzer keeps its own report channel).
exec ./save_reader_fuzzer -max_total_time="$seconds" -close_fd_mask=2 -max_len=65536 "$@" corpus
