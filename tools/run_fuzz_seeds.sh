#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each once over its
# seed corpus in fuzz/corpus/<target>; no new inputs are generated. Exits
# non-zero when any seed crashes or trips a sanitizer.
#   FUZZ_BUILD_DIR  build folder (default: build/fuzz, the preset's)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FUZZ_BUILD_DIR:-build/fuzz}"
targets=(particle_config skeleton_json atlas store_file picture script command_line)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"

# A crashing input is written under the build folder, never into the checkout.
artifacts="$build/artifacts"
mkdir -p "$artifacts"

failed=()
for t in "${targets[@]}"; do
  echo "==> fuzz_$t over fuzz/corpus/$t"
  if ! "$build/fuzz/fuzz_$t" -runs=0 -artifact_prefix="$artifacts/$t-" "fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz seeds crashed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz seeds: all ${#targets[@]} targets ran their corpora cleanly"
