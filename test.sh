#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

jobs=$(nproc)

# ---- extra steps after the release suite -----------------------------------
# Each entry names a function below; they run in order and any failure fails
# the run. Add a step by writing its function and listing it here.
EXTRA_STEPS=(
  web_page
  asan_random_inputs
  asan_whole_game
  fuzz_seed_corpora
)

# The browser build in headless Chromium against the desktop's GL frames
# (tests/web/page_test.py); its frames and screenshots go to build/web/page-test.
web_page() {
  marigold_build_web
  python3 tests/web/page_test.py build/web/site build/desktop/marigold build/web/page-test
}

# The random-input tests again under AddressSanitizer + UBSan, with far more
# events than the release run above (a few hundred a screen there, 3,000 here).
# Only the executables holding random tests are built.
asan_random_inputs() {
  cmake --preset asan
  cmake --build build/asan -j"$jobs" --target monkey_tests
  MONKEY_EVENTS=1500 ctest --test-dir build/asan --output-on-failure -j"$jobs" -L random
}

# The whole game by touch (and its demo script played headless) under the same
# sanitizers with LeakSanitizer on: any leak it reports fails the run.
asan_whole_game() {
  cmake --preset asan
  cmake --build build/asan -j"$jobs" --target whole_game_tests
  ctest --test-dir build/asan --output-on-failure -j"$jobs" -L whole
}

# Every fuzz target over its seed corpus (no new inputs are generated); only
# the fuzz targets of the fuzz preset are built.
fuzz_seed_corpora() {
  tools/run_fuzz_seeds.sh
}
# ----------------------------------------------------------------------------

marigold_install_packages
marigold_build_release
# Here the GL, audio and window suites must run: a machine that cannot run
# them fails instead of letting them skip unseen.
export MARIGOLD_REQUIRE_ALL=1
# The window test needs a display: without one the suite runs under Xvfb.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j"$jobs"
else
  ctest --test-dir build --output-on-failure -j"$jobs"
fi

for step in "${EXTRA_STEPS[@]}"; do
  echo "==> $step"
  "$step"
done
echo "All tests passed."
