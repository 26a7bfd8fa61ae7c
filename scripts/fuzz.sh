#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each over its seeds in
# fuzz/corpus. Without options every target runs 20000 inputs, as CI does.
# Usage: fuzz.sh [TARGET...] [LIBFUZZER-OPTION...]
#   TARGET: png_reading, bmp_reading, picture_decoding, state_text, base64, text_decryption
#   (all when none is named). Options go to each target, e.g. -max_total_time=600 for ten
#   minutes each. Inputs found on the way go to a scratch folder, never into fuzz/corpus; a
#   failing input is kept as build/fuzz/findings/TARGET-crash-... and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
options=()
for arg in "$@"; do
  if [[ $arg == -* ]]; then options+=("$arg"); else targets+=("$arg"); fi
done
[ ${#targets[@]} -gt 0 ] || targets=(png_reading bmp_reading picture_decoding state_text base64 text_decryption)
[ ${#options[@]} -gt 0 ] || options=(-runs=20000)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORAN_WERROR=ON -DVELMORAN_TESTS=OFF -DVELMORAN_FUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzz_targets

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
  echo "Fuzzing $target ${options[*]}"
  mkdir -p "$scratch/$target"
  dictionary=()
  [ ! -f "fuzz/$target.dict" ] || dictionary=(-dict="fuzz/$target.dict")
  # A slow input is a finding too: no single input of these targets needs more than a second.
  # The log stays in the scratch folder; only its summary, or the fault, is shown.
  if ! build/fuzz/fuzz/"fuzz_$target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$target-" "${dictionary[@]}" "${options[@]}" \
    "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1; then
    cat "$scratch/$target.log" >&2
    echo "fuzz_$target failed; the input is in build/fuzz/findings" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$scratch/$target.log"
done
